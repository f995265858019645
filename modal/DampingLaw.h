#ifndef DAMPINGLAW_H
#define DAMPINGLAW_H

#include <QString>
#include <QVector>

/// The three damping coefficients of the model editor: a mode's damping rate, s⁻¹, is
/// external + hysteresis·v + internal·v², where v stands for the mode's frequency. Which variable v
/// is depends on where the law is applied: the mode number or the bar eigenvalue squared when a
/// model is generated, the stored ratio for "Appliquer", the frequency in Hz at synthesis
/// (Modmod::calcAmort, fed by coefficients()).
class DampingLaw
{
public:
    /// The largest external, hysteresis and internal coefficients the editor's fields take (the
    /// least is 0): a negative one makes modes that grow instead of dying away.
    static constexpr double kMaxCoefficient[3] = {1000, 10, 10};
    /// The decimals the editor's fields take and show a coefficient with: a law measured in a
    /// sound has four significant digits, down to an internal coefficient of 10⁻¹⁰ s⁻¹ per Hz²
    /// (0.0000000001234, which damps 10 kHz by 0.01 s⁻¹; a smaller one damps nothing heard).
    static constexpr int kCoefficientDecimals = 13;

    DampingLaw() = default;
    DampingLaw(float external, float hysteresis, float internal)
        : external(external), hysteresis(hysteresis), internal(internal)
    {
    }

    /// The coefficients typed in the editor's fields; a text that does not convert counts as 0.
    static DampingLaw fromTexts(const QString &external, const QString &hysteresis,
                                const QString &internal);

    /// external + hysteresis·v + internal·v², in single precision.
    float rate(float v) const;

    /// The coefficients in increasing powers of the frequency, as Modmod::coeffs takes them.
    QVector<float> coefficients() const { return {external, hysteresis, internal}; }

    float external = 0.0f;    ///< s⁻¹, the same for every mode
    float hysteresis = 0.0f; ///< s⁻¹ per unit of v
    float internal = 0.0f;    ///< s⁻¹ per unit of v² (viscoelastic)
};

#endif
