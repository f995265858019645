#ifndef FONTREFIT_H
#define FONTREFIT_H

#include <functional>

class QWidget;

/// Polishes w (a style sheet's font reaches it, and the widgets within it) and sizes it by
/// fit(w); then again, once the events waiting are handled, whenever the font of w or of a widget
/// within it changes (after that widget's own fit, when it has one). A size measured in a font when a window is built is wrong once that font
/// changes: the application font set later, or a style sheet, which reaches each widget only
/// when it is polished, after the window built and measured it. fit sets what it measures (a
/// least size, a row height) from the fonts as they are when it is called; it is kept by an
/// object w owns, and watches the widgets within w when this is called.
void refitOnFontChange(QWidget *w, std::function<void(QWidget *)> fit);

#endif
