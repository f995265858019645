<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="fr">
<context>
    <name>AccordeurDlg</name>
    <message>
        <source>ZIB 0.10 - Accordeur</source>
        <translation>ZIB 0.10 - Accordeur</translation>
    </message>
    <message>
        <source>Analyse</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Analyser le signal à l'entrée du microphone.
La détection ne se déclenche que si le niveau du signal dépasse le niveau du bruit plancher</source>
        <translation>Analyser le signal à l'entrée du microphone.
La détection ne se déclenche que si le niveau du signal dépasse le niveau du bruit plancher</translation>
    </message>
    <message>
        <source>Autocorrélation</source>
        <translation>Autocorrélation</translation>
    </message>
    <message>
        <source>Cepstre</source>
        <translation>Cepstre</translation>
    </message>
    <message>
        <source>HPS</source>
        <translation>HPS</translation>
    </message>
    <message>
        <source>Algorithmes de detection : Autocorrélation (méthode temporelle), Cepstre et HPS (méthodes spectrales)</source>
        <translation>Algorithmes de detection : Autocorrélation (méthode temporelle), Cepstre et HPS (méthodes spectrales)</translation>
    </message>
    <message>
        <source>Rectangulaire</source>
        <translation>Rectangulaire</translation>
    </message>
    <message>
        <source>Hann</source>
        <translation>Hann</translation>
    </message>
    <message>
        <source>Hamming</source>
        <translation>Hamming</translation>
    </message>
    <message>
        <source>Blackman</source>
        <translation>Blackman</translation>
    </message>
    <message>
        <source>Fenêtres temporelles utilisées dans les méthodes spectrales (Cpestre et HPS) pour minimiser les distorsions du spectre</source>
        <translation>Fenêtres temporelles utilisées dans les méthodes spectrales (Cpestre et HPS) pour minimiser les distorsions du spectre</translation>
    </message>
    <message>
        <source>Nombre d'échantillons utilisés dans l'analyse ou taille de la fenêtre temporelle.
Dans les méthodes spectrales (cepstre et HPS), le choix des valeurs élévées augmente la résolution,
mais alourdit les calculs (valeurs recommandées 4048 ou plus).
Pour l'autocorrélation, ce nombre détermine la fréquence la plus basse détectable, alors que la résolution
ne dépend que de la fréquence d'échantillonnage (valeur recommandée 2024).
Voir la résolution et les fréquences Min-Max</source>
        <translation>Nombre d'échantillons utilisés dans l'analyse ou taille de la fenêtre temporelle.
Dans les méthodes spectrales (cepstre et HPS), le choix des valeurs élévées augmente la résolution,
mais alourdit les calculs (valeurs recommandées 4048 ou plus).
Pour l'autocorrélation, ce nombre détermine la fréquence la plus basse détectable, alors que la résolution
ne dépend que de la fréquence d'échantillonnage (valeur recommandée 2024).
Voir la résolution et les fréquences Min-Max</translation>
    </message>
    <message>
        <source>Choisir un système audio parmi ceux disponibles</source>
        <translation>Choisir un système audio parmi ceux disponibles</translation>
    </message>
    <message>
        <source>Fréquence d'échantillonage du signal :
- Pour l'autocorrélation, prendre des valeurs élevées (valeurs recommandées 44100 ou plus).
- Pour les méthodes spectrales, le choix des valeurs élevées diminue la résolution,
sauf si on choisit aussi un grand nombre de points.</source>
        <translation>Fréquence d'échantillonage du signal :
- Pour l'autocorrélation, prendre des valeurs élevées (valeurs recommandées 44100 ou plus).
- Pour les méthodes spectrales, le choix des valeurs élevées diminue la résolution,
sauf si on choisit aussi un grand nombre de points.</translation>
    </message>
    <message>
        <source>Si la note détectée est proche de la notre cible,
l'aiguille devient rouge et indique la différence en cents entre les deux valeurs</source>
        <translation>Si la note détectée est proche de la notre cible,
l'aiguille devient rouge et indique la différence en cents entre les deux valeurs</translation>
    </message>
    <message>
        <source>Note cible définie dans la fenêtre de dialogue prinipale : fréquence 2</source>
        <translation>Note cible définie dans la fenêtre de dialogue prinipale : fréquence 2</translation>
    </message>
    <message>
        <source>Déterminer le niveau minimum du signal pour le distinguer du bruit.
L'analyse ne se déclenche que si le niveau du signal à l'entrée du microphone dépasse le niveau du bruit.
Choisir un niveau élevé, en fonction du niveau du signal capté en entrée.</source>
        <translation>Déterminer le niveau minimum du signal pour le distinguer du bruit.
L'analyse ne se déclenche que si le niveau du signal à l'entrée du microphone dépasse le niveau du bruit.
Choisir un niveau élevé, en fonction du niveau du signal capté en entrée.</translation>
    </message>
    <message>
        <source>Paramètres d'Analyse</source>
        <translation>Paramètres d'Analyse</translation>
    </message>
    <message>
        <source>Méthode de détection</source>
        <translation>Méthode de détection</translation>
    </message>
    <message>
        <source>Fenêtre</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>Nombre de points</source>
        <translation>Nombre de points</translation>
    </message>
    <message>
        <source>Résolution (cents)</source>
        <translation>Résolution (cents)</translation>
    </message>
    <message>
        <source>Fréquences Min-Max</source>
        <translation>Fréquences Min-Max</translation>
    </message>
    <message>
        <source>Entrée Audio</source>
        <translation>Entrée Audio</translation>
    </message>
    <message>
        <source>Système (driver)</source>
        <translation>Système (driver)</translation>
    </message>
    <message>
        <source>Freq Ech (Hz)</source>
        <translation>Freq Ech (Hz)</translation>
    </message>
    <message>
        <source>Bruit Plancher</source>
        <translation>Bruit Plancher</translation>
    </message>
    <message>
        <source>Note Détectée</source>
        <translation>Note Détectée</translation>
    </message>
    <message>
        <source>Accordage</source>
        <translation>Accordage</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>&lt;font color=red&gt;Pas d'entrée audio&lt;/font&gt;</source>
        <translation>&lt;font color=red&gt;Pas d'entrée audio&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Précise</source>
        <translation>Précise</translation>
    </message>
    <message>
        <source>(figée)</source>
        <translation>(figée)</translation>
    </message>
    <message>
        <source>Cible : liste d'intervalles</source>
        <translation>Cible : liste d'intervalles</translation>
    </message>
    <message>
        <source>Mesurer l'écart au degré le plus proche de la liste d'intervalles ouverte,
joué sur Fréquence 1, au lieu de Fréquence 2</source>
        <translation>Mesurer l'écart au degré le plus proche de la liste d'intervalles ouverte,
joué sur Fréquence 1, au lieu de Fréquence 2</translation>
    </message>
    <message>
        <source>Stroboscope de la méthode Précise : les barres défilent vers la droite quand la note est trop haute,
vers la gauche quand elle est trop basse, d'autant plus vite qu'elle s'écarte de la cible,
et s'arrêtent quand elle est juste</source>
        <translation>Stroboscope de la méthode Précise : les barres défilent vers la droite quand la note est trop haute,
vers la gauche quand elle est trop basse, d'autant plus vite qu'elle s'écarte de la cible,
et s'arrêtent quand elle est juste</translation>
    </message>
    <message>
        <source>Partiels</source>
        <translation>Partiels</translation>
    </message>
    <message>
        <source>Ouvrir la fenêtre des partiels d'un son : fréquences, inharmonicité, décroissances</source>
        <translation>Ouvrir la fenêtre des partiels d'un son : fréquences, inharmonicité, décroissances</translation>
    </message>
</context>
<context>
    <name>DecimalValidator</name>
    <message>
        <source>Saisie refusée : ce champ prend un nombre entier de %1 à %2</source>
        <translation>Saisie refusée : ce champ prend un nombre entier de %1 à %2</translation>
    </message>
    <message>
        <source>Saisie refusée : ce champ prend un nombre de %1 à %2 avec une décimale au plus (point ou virgule pour la décimale)</source>
        <translation>Saisie refusée : ce champ prend un nombre de %1 à %2 avec une décimale au plus (point ou virgule pour la décimale)</translation>
    </message>
    <message>
        <source>Saisie refusée : ce champ prend un nombre de %1 à %2 avec %3 décimales au plus (point ou virgule pour les décimales)</source>
        <translation>Saisie refusée : ce champ prend un nombre de %1 à %2 avec %3 décimales au plus (point ou virgule pour les décimales)</translation>
    </message>
</context>
<context>
    <name>Diapason</name>
    <message>
        <source>ZIB - Diapason Numérique v0.10</source>
        <translation>ZIB - Diapason Numérique v0.10</translation>
    </message>
    <message>
        <source>Fréquence 1 (référence) de 10 à 17000 Hz</source>
        <translation>Fréquence 1 (référence) de 10 à 17000 Hz</translation>
    </message>
    <message>
        <source>&amp;Fréquence 1 </source>
        <translation>&amp;Fréquence 1 </translation>
    </message>
    <message>
        <source>&amp;Aide</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Do</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Ré</source>
        <translation>Ré</translation>
    </message>
    <message>
        <source>Mi</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Fa</source>
        <translation>Fa</translation>
    </message>
    <message>
        <source>Sol</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>La</source>
        <translation>La</translation>
    </message>
    <message>
        <source>Si</source>
        <translation>Si</translation>
    </message>
    <message>
        <source>Frequence de reference pour La4 de 435 à 445</source>
        <translation>Fréquence de référence du La4, de 430 à 450 Hz</translation>
    </message>
    <message>
        <source>bémol</source>
        <translation>bémol</translation>
    </message>
    <message>
        <source>bécarre</source>
        <translation>bécarre</translation>
    </message>
    <message>
        <source>dièze</source>
        <translation>dièze</translation>
    </message>
    <message>
        <source>Choisir une altération : bémol, bécarre, dièze</source>
        <translation>Choisir une altération : bémol, bécarre, dièze</translation>
    </message>
    <message>
        <source>Choisir l'octave entre -2 et 10</source>
        <translation>Choisir l'octave entre -2 et 10</translation>
    </message>
    <message>
        <source>&lt;small&gt;&lt;i&gt;ZIB, le diapason&lt;br&gt;numérique&lt;/i&gt;&lt;/small&gt;</source>
        <translation>&lt;small&gt;&lt;i&gt;ZIB, le diapason&lt;br&gt;numérique&lt;/i&gt;&lt;/small&gt;</translation>
    </message>
    <message>
        <source>Correction par pas de 1 cent</source>
        <translation>Correction par pas de 1 cent</translation>
    </message>
    <message>
        <source>Correction de -49 à +49 cents</source>
        <translation>Correction de -49 à +49 cents</translation>
    </message>
    <message>
        <source>En cents</source>
        <translation>En cents</translation>
    </message>
    <message>
        <source>En savarts</source>
        <translation>En savarts</translation>
    </message>
    <message>
        <source>En commas</source>
        <translation>En commas</translation>
    </message>
    <message>
        <source>Choix de l'unité de mesure pour les intervalles</source>
        <translation>Choix de l'unité de mesure pour les intervalles</translation>
    </message>
    <message>
        <source>Intervalle en cents, en savarts ou commas</source>
        <translation>Intervalle en cents, en savarts ou commas</translation>
    </message>
    <message>
        <source>Intervalle sous forme décimal : exemple 1.5 pour la quinte</source>
        <translation>Intervalle sous forme décimal : exemple 1.5 pour la quinte</translation>
    </message>
    <message>
        <source>Liste</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Cliquer pour choisir un degré dans une liste</source>
        <translation>Cliquer pour choisir un degré dans une liste</translation>
    </message>
    <message>
        <source>Freq 2 = Freq 1 + Intervalle </source>
        <translation>Freq 2 = Freq 1 + Intervalle </translation>
    </message>
    <message>
        <source>sinus</source>
        <translation>sinus</translation>
    </message>
    <message>
        <source>triangle</source>
        <translation>triangle</translation>
    </message>
    <message>
        <source>parabole</source>
        <translation>parabole</translation>
    </message>
    <message>
        <source>carré</source>
        <translation>carré</translation>
    </message>
    <message>
        <source>rampe</source>
        <translation>rampe</translation>
    </message>
    <message>
        <source>synthèse</source>
        <translation>synthèse</translation>
    </message>
    <message>
        <source>Forme du signal : sinus, triangle, parabole, etc.</source>
        <translation>Forme du signal : sinus, triangle, parabole, etc.</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Augmenter ou diminuer l'amplitude.
Attention le changement de volume n'a d'effet que pour les enregistrements</source>
        <translation>Augmenter ou diminuer l'amplitude.
Attention le changement de volume n'a d'effet que pour les enregistrements</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Actif dans le cas d'une synthèse modale</source>
        <translation>Actif dans le cas d'une synthèse modale</translation>
    </message>
    <message>
        <source>Fréquence d'échantillonnage</source>
        <translation>Fréquence d'échantillonnage</translation>
    </message>
    <message>
        <source>Durée du son enregistré, de 0.01 à 120 secondes</source>
        <translation>Durée du son enregistré, de 0.01 à 120 secondes</translation>
    </message>
    <message>
        <source>Accordeur</source>
        <translation>Accordeur</translation>
    </message>
    <message>
        <source>Jouer Freq &amp;1</source>
        <translation>Jouer Freq &amp;1</translation>
    </message>
    <message>
        <source>Jouer Freq &amp;2</source>
        <translation>Jouer Freq &amp;2</translation>
    </message>
    <message>
        <source>Sauv. Fréq 1</source>
        <translation>Sauv. Fréq 1</translation>
    </message>
    <message>
        <source>Enregistrer Fréq. 1 dans un fichier</source>
        <translation>Enregistrer Fréq. 1 dans un fichier</translation>
    </message>
    <message>
        <source>Sauv. Fréq 2</source>
        <translation>Sauv. Fréq 2</translation>
    </message>
    <message>
        <source>Enregistrer Fréq. 2 dans un fichier</source>
        <translation>Enregistrer Fréq. 2 dans un fichier</translation>
    </message>
    <message>
        <source>&amp;Ouvrir</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>En boucle</source>
        <translation>En boucle</translation>
    </message>
    <message>
        <source>Pour jouer le fichier en boucle</source>
        <translation>Pour jouer le fichier en boucle</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Fréquence de référence</source>
        <translation>Fréquence de référence</translation>
    </message>
    <message>
        <source>Notes musicales</source>
        <translation>Notes musicales</translation>
    </message>
    <message>
        <source>Diapason La 4</source>
        <translation>Diapason La 4</translation>
    </message>
    <message>
        <source>Altération</source>
        <translation>Altération</translation>
    </message>
    <message>
        <source>Octave</source>
        <translation>Octave</translation>
    </message>
    <message>
        <source>Ecart en Cents</source>
        <translation>Ecart en Cents</translation>
    </message>
    <message>
        <source>Intervalle Freq1-Freq2</source>
        <translation>Intervalle Freq1-Freq2</translation>
    </message>
    <message>
        <source>En décimal</source>
        <translation>En décimal</translation>
    </message>
    <message>
        <source>En fraction</source>
        <translation>En fraction</translation>
    </message>
    <message>
        <source>Liste d'intervalles</source>
        <translation>Liste d'intervalles</translation>
    </message>
    <message>
        <source>Fréquence 2</source>
        <translation>Fréquence 2</translation>
    </message>
    <message>
        <source>Paramètres Audio</source>
        <translation>Paramètres Audio</translation>
    </message>
    <message>
        <source>Forme du Signal</source>
        <translation>Forme du Signal</translation>
    </message>
    <message>
        <source>Fe</source>
        <translation>Fe</translation>
    </message>
    <message>
        <source>&amp;Durée</source>
        <translation>&amp;Durée</translation>
    </message>
    <message>
        <source>Accorder</source>
        <translation>Accorder</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Ecouter Fichier</source>
        <translation>Ecouter Fichier</translation>
    </message>
    <message>
        <source>&lt;font color=red&gt;&lt;b&gt;Fréquence 2 non permise&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font color=red&gt;&lt;b&gt;Fréquence 2 non permise&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color=red&gt;&lt;b&gt;Fréquence non permise&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font color=red&gt;&lt;b&gt;Fréquence non permise&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <source>La correction en cent ne doit pas depasser 49 cents</source>
        <translation>La correction en cent ne doit pas depasser 49 cents</translation>
    </message>
    <message>
        <source>Zib Diapason Numérique v0.10</source>
        <translation>Zib Diapason Numérique v0.10</translation>
    </message>
    <message>
        <source>ZIB, diapason numérique : notes, intervalles, sons et accordeur.</source>
        <translation>ZIB, diapason numérique : notes, intervalles, sons et accordeur.</translation>
    </message>
    <message>
        <source>Choisir d'abord un modele de synthèse</source>
        <translation>Choisir d'abord un modele de synthèse</translation>
    </message>
    <message>
        <source>Sauvegarder fichier</source>
        <translation>Sauvegarder fichier</translation>
    </message>
    <message>
        <source>Saturation ! Baisser le volume de %1 dB
Le fichier n'a pas été enregistré</source>
        <translation>Saturation ! Baisser le volume de %1 dB
Le fichier n'a pas été enregistré</translation>
    </message>
    <message>
        <source>Saturation ! Baisser le volume de %1 dB</source>
        <translation>Saturation ! Baisser le volume de %1 dB</translation>
    </message>
    <message>
        <source>Le modèle ne sonne pas à cette fréquence
Le fichier a tout même été  enregistré</source>
        <translation>Le modèle ne sonne pas à cette fréquence
Le fichier a tout de même été enregistré</translation>
    </message>
    <message>
        <source>Le modèle ne sonne pas à cette fréquence</source>
        <translation>Le modèle ne sonne pas à cette fréquence</translation>
    </message>
    <message>
        <source>Volume trop faible ! Vous pouvez augmenter le volume de %1 dB
Le fichier a tout même été  enregistré</source>
        <translation>Volume trop faible ! Vous pouvez augmenter le volume de %1 dB
Le fichier a tout de même été enregistré</translation>
    </message>
    <message>
        <source>Volume trop faible ! Vous pouvez augmenter le volume de %1 dB</source>
        <translation>Volume trop faible ! Vous pouvez augmenter le volume de %1 dB</translation>
    </message>
    <message>
        <source>Fréquence non admise</source>
        <translation>Fréquence non admise</translation>
    </message>
    <message>
        <source>Choisir d'abord un modèle de synthèse</source>
        <translation>Choisir d'abord un modèle de synthèse</translation>
    </message>
    <message>
        <source>Fréquence non permise</source>
        <translation>Fréquence non permise</translation>
    </message>
    <message>
        <source>Définir d'abord un modèle de synthèse</source>
        <translation>Définir d'abord un modèle de synthèse</translation>
    </message>
    <message>
        <source>Pour jouer ce son en boucle, choisir une durée supérieure ou égale à 1 seconde</source>
        <translation>Pour jouer ce son en boucle, choisir une durée supérieure ou égale à 1 seconde</translation>
    </message>
    <message>
        <source>Impossible de jouer ce son : la sortie audio n'est pas disponible</source>
        <translation>Impossible de jouer ce son : la sortie audio n'est pas disponible</translation>
    </message>
    <message>
        <source>Choisir un fichier</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>Fichier (*.wav)</source>
        <translation>Fichier (*.wav)</translation>
    </message>
    <message>
        <source>Problème de lecture du fichier audio</source>
        <translation>Problème de lecture du fichier audio</translation>
    </message>
    <message>
        <source>&amp;Continuer</source>
        <translation>&amp;Continuer</translation>
    </message>
    <message>
        <source>La page d'aide est introuvable :
%1</source>
        <translation>La page d'aide est introuvable :
%1</translation>
    </message>
    <message>
        <source>Aucun navigateur n'a pu afficher l'aide. Ouvrez cette page avec votre navigateur :
%1</source>
        <translation>Aucun navigateur n'a pu afficher l'aide. Ouvrez cette page avec votre navigateur :
%1</translation>
    </message>
    <message>
        <source>Pour enregistrer ce son, choisir une durée supérieure ou égale à 0.01 seconde</source>
        <translation>Pour enregistrer ce son, choisir une durée supérieure ou égale à 0.01 seconde</translation>
    </message>
    <message>
        <source>&lt;font color=red&gt;&lt;b&gt;Fraction : numérateur nul&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font color=red&gt;&lt;b&gt;Fraction : numérateur nul&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color=red&gt;&lt;b&gt;Fraction : dénominateur nul&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font color=red&gt;&lt;b&gt;Fraction : dénominateur nul&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
</context>
<context>
    <name>FileBytes</name>
    <message>
        <source>Impossible d'ouvrir le fichier : %1</source>
        <translation>Impossible d'ouvrir le fichier : %1</translation>
    </message>
    <message>
        <source>Le fichier dépasse %1 Mo</source>
        <translation>Le fichier dépasse %1 Mo</translation>
    </message>
    <message>
        <source>Impossible de lire le fichier : %1</source>
        <translation>Impossible de lire le fichier : %1</translation>
    </message>
</context>
<context>
    <name>IntervDlg</name>
    <message>
        <source>Do-Ré-Mi...</source>
        <translation>Do-Ré-Mi...</translation>
    </message>
    <message>
        <source>Do-Ré [0-200[</source>
        <translation>Do-Ré [0-200[</translation>
    </message>
    <message>
        <source>Ré-Mi [200;400[</source>
        <translation>Ré-Mi [200;400[</translation>
    </message>
    <message>
        <source>Mi-Fa [400;500[</source>
        <translation>Mi-Fa [400;500[</translation>
    </message>
    <message>
        <source>Fa-Sol [500;700[</source>
        <translation>Fa-Sol [500;700[</translation>
    </message>
    <message>
        <source>Sol-La [700;900[</source>
        <translation>Sol-La [700;900[</translation>
    </message>
    <message>
        <source>La-Si [1000;1100[</source>
        <translation>La-Si [1000;1100[</translation>
    </message>
    <message>
        <source>Si-Do [1100;1200[</source>
        <translation>Si-Do [1100;1200[</translation>
    </message>
    <message>
        <source>Do-Re [1200;1250]</source>
        <translation>Do-Ré [1200;1250]</translation>
    </message>
    <message>
        <source>0-50-250...</source>
        <translation>0-50-250...</translation>
    </message>
    <message>
        <source>Micro-Tons [0;50[</source>
        <translation>Micro-Tons [0;50[</translation>
    </message>
    <message>
        <source>Secondes [50,250[</source>
        <translation>Secondes [50,250[</translation>
    </message>
    <message>
        <source>Tierces [250,450[</source>
        <translation>Tierces [250,450[</translation>
    </message>
    <message>
        <source>Quartes [450,650[</source>
        <translation>Quartes [450,650[</translation>
    </message>
    <message>
        <source>Quintes [650,750[</source>
        <translation>Quintes [650,750[</translation>
    </message>
    <message>
        <source>Sixte [750,950[</source>
        <translation>Sixte [750,950[</translation>
    </message>
    <message>
        <source>Septième [950,1150[</source>
        <translation>Septième [950,1150[</translation>
    </message>
    <message>
        <source>Octave [1150,1250]</source>
        <translation>Octave [1150,1250]</translation>
    </message>
    <message>
        <source>Modèle de document XML invalide</source>
        <translation>Modèle de document XML invalide</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Sauvegarder un Intervalle</source>
        <translation>Sauvegarder un Intervalle</translation>
    </message>
    <message>
        <source>Fichier d'intervalles</source>
        <translation>Fichier d'intervalles</translation>
    </message>
    <message>
        <source>Erreur à l'ouverture de la liste par défaut</source>
        <translation>Erreur à l'ouverture de la liste par défaut</translation>
    </message>
    <message>
        <source>Le document XML de liste d'intervalle par défaut n'a pas pu être ouvert. Vérifiez que le fichier &lt;b&gt;%1&lt;/b&gt; existe et est placé dans le répertoire des listes d'intervalles. &lt;br/&gt;Sinon, vous pouvez utiliser une liste vide ou charger un autre fichier.</source>
        <translation>Le document XML de liste d'intervalle par défaut n'a pas pu être ouvert. Vérifiez que le fichier &lt;b&gt;%1&lt;/b&gt; existe et est placé dans le répertoire des listes d'intervalles. &lt;br/&gt;Sinon, vous pouvez utiliser une liste vide ou charger un autre fichier.</translation>
    </message>
    <message>
        <source>Fichier :	 </source>
        <translation>Fichier :	 </translation>
    </message>
    <message>
        <source>Erreur à l'ouverture du document XML</source>
        <translation>Erreur à l'ouverture du document XML</translation>
    </message>
    <message>
        <source>Le document XML de liste d'intervalle n'a pas pu être ouvert. Vérifiez que le nom est le bon et que le document est bien placé</source>
        <translation>Le document XML de liste d'intervalle n'a pas pu être ouvert. Vérifiez que le nom est le bon et que le document est bien placé</translation>
    </message>
    <message>
        <source>Le document XML n'a pas pu être attribué à l'objet QDomDocument.</source>
        <translation>Ce document XML n'a pas pu être lu.</translation>
    </message>
    <message>
        <source>L'attribut nombre d'intervalles est inexact %1</source>
        <translation>L'attribut nombre d'intervalles est inexact %1</translation>
    </message>
    <message>
        <source>La valeur en Cent est non valide</source>
        <translation>La valeur en Cent est non valide</translation>
    </message>
    <message>
        <source>Attention !</source>
        <translation>Attention !</translation>
    </message>
    <message>
        <source>Cet interval existe déjà dans la liste !</source>
        <translation>Cet intervalle existe déjà dans la liste !</translation>
    </message>
    <message>
        <source>L'enregistrer à nouveau ?</source>
        <translation>L'enregistrer à nouveau ?</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Nouvelle Description à éditer</source>
        <translation>Nouvelle Description à éditer</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Fréquence illégale</source>
        <translation>Fréquence illégale</translation>
    </message>
    <message>
        <source>Définir d'abord un modèle de synthèse</source>
        <translation>Définir d'abord un modèle de synthèse</translation>
    </message>
    <message>
        <source>Impossible de jouer la liste : la sortie audio n'est pas disponible</source>
        <translation>Impossible de jouer la liste : la sortie audio n'est pas disponible</translation>
    </message>
    <message>
        <source>Jouer Liste</source>
        <translation>Jouer Liste</translation>
    </message>
    <message>
        <source>La liste a été modifiée</source>
        <translation>La liste a été modifiée</translation>
    </message>
    <message>
        <source>Fermer sans enregistrer ?</source>
        <translation>Fermer sans enregistrer ?</translation>
    </message>
    <message>
        <source>Importer une gamme ou un clavier Scala</source>
        <translation>Importer une gamme ou un clavier Scala</translation>
    </message>
    <message>
        <source>Erreur à l'importation</source>
        <translation>Erreur à l'importation</translation>
    </message>
    <message>
        <source>Le fichier &lt;b&gt;%1&lt;/b&gt; n'a pas été importé.&lt;br/&gt;%2</source>
        <translation>Le fichier &lt;b&gt;%1&lt;/b&gt; n'a pas été importé.&lt;br/&gt;%2</translation>
    </message>
    <message>
        <source>Fréquence 1 n'est pas une fréquence : rien n'a été exporté.</source>
        <translation>Fréquence 1 n'est pas une fréquence : rien n'a été exporté.</translation>
    </message>
    <message>
        <source>Le fichier %1 n'a pas pu être écrit : %2</source>
        <translation>Le fichier %1 n'a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>La gamme est écrite, mais le fichier %1 n'a pas pu être écrit : %2</source>
        <translation>La gamme est écrite, mais le fichier %1 n'a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>La liste &lt;b&gt;%1&lt;/b&gt; n'a pas été ouverte : une valeur y est illégale.&lt;br/&gt;%2</source>
        <translation>La liste &lt;b&gt;%1&lt;/b&gt; n'a pas été ouverte : une valeur y est illégale.&lt;br/&gt;%2</translation>
    </message>
    <message>
        <source>Le modèle ne sonne pas à cette fréquence</source>
        <translation>Le modèle ne sonne pas à cette fréquence</translation>
    </message>
    <message>
        <source>Remplacer sans enregistrer ?</source>
        <translation>Remplacer sans enregistrer ?</translation>
    </message>
    <message>
        <source>Pour jouer la liste, choisir une durée supérieure ou égale à 0.01 seconde</source>
        <translation>Pour jouer la liste, choisir une durée supérieure ou égale à 0.01 seconde</translation>
    </message>
    <message>
        <source>Exporter la liste</source>
        <translation>Exporter la liste</translation>
    </message>
    <message>
        <source>Gamme Scala (*.scl);;Accord MIDI Tuning Standard (*.syx)</source>
        <translation>Gamme Scala (*.scl);;Accord MIDI Tuning Standard (*.syx)</translation>
    </message>
</context>
<context>
    <name>IntervDlgUi</name>
    <message>
        <source>&lt;font color=yellow&gt;&lt;b&gt;L'intervalle ne doit pas dépasser 1250 cents&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font color=yellow&gt;&lt;b&gt;L'intervalle ne doit pas dépasser 1250 cents&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Ecart : &lt;font color=red&gt;%1&lt;/font&gt; c</source>
        <translation>Ecart : &lt;font color=red&gt;%1&lt;/font&gt; c</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Créer une nouvelle liste à partir d'une liste vide</source>
        <translation>Créer une nouvelle liste à partir d'une liste vide</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Charger une nouvelle liste à partir d'un fichier</source>
        <translation>Charger une nouvelle liste à partir d'un fichier</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Enregistrer la liste dans un fichier</source>
        <translation>Enregistrer la liste dans un fichier</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Ajouter l'intervalle courant à la liste</source>
        <translation>Ajouter l'intervalle courant à la liste</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Supprimer l'intervalle courant</source>
        <translation>Supprimer l'intervalle courant</translation>
    </message>
    <message>
        <source>Jouer Liste</source>
        <translation>Jouer Liste</translation>
    </message>
    <message>
        <source>Mélodie</source>
        <translation>Mélodie</translation>
    </message>
    <message>
        <source>Jouer un fragment mélodique</source>
        <translation>Jouer un fragment mélodique</translation>
    </message>
    <message>
        <source>Calculer</source>
        <translation>Calculer</translation>
    </message>
    <message>
        <source>Calculer l'écart à la justesse losqu'on transpose l'intervalle courant</source>
        <translation>Calculer l'écart à la justesse losqu'on transpose l'intervalle courant</translation>
    </message>
    <message>
        <source>Intervalle en Cents, entre 0 et 1200</source>
        <translation>Intervalle en Cents, entre 0 et 1200</translation>
    </message>
    <message>
        <source>Intervalle en cents</source>
        <translation>Intervalle en cents</translation>
    </message>
    <message>
        <source>Fichier  : </source>
        <translation>Fichier  : </translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Auteur</source>
        <translation>Auteur</translation>
    </message>
    <message>
        <source>Développer</source>
        <translation>Développer</translation>
    </message>
    <message>
        <source>Développer toutes les catégories d'intervalles</source>
        <translation>Développer toutes les catégories d'intervalles</translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Liste</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Justesse</source>
        <translation>Justesse</translation>
    </message>
    <message>
        <source>ZIB - Edition de liste d'intervalles</source>
        <translation>ZIB - Edition de liste d'intervalles</translation>
    </message>
    <message>
        <source>Au-delà de 1250 cents, absents de l'arbre : %1</source>
        <translation>Au-delà de 1250 cents, absents de l'arbre : %1</translation>
    </message>
    <message>
        <source>Importer…</source>
        <translation>Importer…</translation>
    </message>
    <message>
        <source>Importer une gamme Scala (.scl), ou la référence d'un clavier Scala (.kbm) comme Fréquence 1</source>
        <translation>Importer une gamme Scala (.scl), ou la référence d'un clavier Scala (.kbm) comme Fréquence 1</translation>
    </message>
    <message>
        <source>Exporter…</source>
        <translation>Exporter…</translation>
    </message>
    <message>
        <source>Exporter la liste en gamme Scala (.scl), avec un clavier (.kbm) qui la joue à Fréquence 1 depuis la note MIDI 60</source>
        <translation>Exporter la liste en gamme Scala (.scl), avec un clavier (.kbm) qui la joue à Fréquence 1 depuis la note MIDI 60</translation>
    </message>
    <message>
        <source>Tableau</source>
        <translation>Tableau</translation>
    </message>
    <message>
        <source>Les quintes, quartes, tierces et sixtes de chaque degré : écart au pur et battements</source>
        <translation>Les quintes, quartes, tierces et sixtes de chaque degré : écart au pur et battements</translation>
    </message>
    <message>
        <source>Période de la gamme : %1 cents, au lieu de l'octave</source>
        <translation>Période de la gamme : %1 cents, au lieu de l'octave</translation>
    </message>
</context>
<context>
    <name>IntervalListFile</name>
    <message>
        <source>la taille en cents manque</source>
        <translation>la taille en cents manque</translation>
    </message>
    <message>
        <source>le rapport manque</source>
        <translation>le rapport manque</translation>
    </message>
    <message>
        <source>la taille « %1 » n'est pas un nombre fini</source>
        <translation>la taille « %1 » n'est pas un nombre fini</translation>
    </message>
    <message>
        <source>le rapport « %1 » n'est pas un nombre fini</source>
        <translation>le rapport « %1 » n'est pas un nombre fini</translation>
    </message>
    <message>
        <source>la taille %1 cents dépasse ±%2 cents</source>
        <translation>la taille %1 cents dépasse ±%2 cents</translation>
    </message>
    <message>
        <source>le rapport %1 est nul ou négatif</source>
        <translation>le rapport %1 est nul ou négatif</translation>
    </message>
    <message>
        <source>le rapport %1 vaut %2 cents, à plus de %3 cents de la taille %4 cents</source>
        <translation>le rapport %1 vaut %2 cents, à plus de %3 cents de la taille %4 cents</translation>
    </message>
    <message>
        <source> (« %1 »)</source>
        <translation> (« %1 »)</translation>
    </message>
    <message>
        <source>Ligne %1 : intervalle %2%3 : %4</source>
        <translation>Ligne %1 : intervalle %2%3 : %4</translation>
    </message>
    <message>
        <source>ce n'est pas une liste d'intervalles</source>
        <translation>ce n'est pas une liste d'intervalles</translation>
    </message>
    <message>
        <source>la période « %1 » n'est pas un nombre fini</source>
        <translation>la période « %1 » n'est pas un nombre fini</translation>
    </message>
    <message>
        <source>la période %1 cents sort de 0 … %2 cents</source>
        <translation>la période %1 cents sort de 0 … %2 cents</translation>
    </message>
    <message>
        <source>Ligne %1 : %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
</context>
<context>
    <name>KeyboardMapping</name>
    <message>
        <source>la taille de la table</source>
        <translation>la taille de la table</translation>
    </message>
    <message>
        <source>la première note</source>
        <translation>la première note</translation>
    </message>
    <message>
        <source>la dernière note</source>
        <translation>la dernière note</translation>
    </message>
    <message>
        <source>la note centrale</source>
        <translation>la note centrale</translation>
    </message>
    <message>
        <source>la note de référence</source>
        <translation>la note de référence</translation>
    </message>
    <message>
        <source>la fréquence de référence</source>
        <translation>la fréquence de référence</translation>
    </message>
    <message>
        <source>le degré de l'octave</source>
        <translation>le degré de l'octave</translation>
    </message>
    <message>
        <source>« %1 » n'est pas une fréquence (%2)</source>
        <translation>« %1 » n'est pas une fréquence (%2)</translation>
    </message>
    <message>
        <source>%1 vaut %2 Hz, hors de 0 … %3 Hz</source>
        <translation>%1 vaut %2 Hz, hors de 0 … %3 Hz</translation>
    </message>
    <message>
        <source>« %1 » n'est pas un nombre entier (%2)</source>
        <translation>« %1 » n'est pas un nombre entier (%2)</translation>
    </message>
    <message>
        <source>%1 vaut %2, hors de %3 … %4</source>
        <translation>%1 vaut %2, hors de %3 … %4</translation>
    </message>
    <message>
        <source>la dernière note (%1) est avant la première (%2)</source>
        <translation>la dernière note (%1) est avant la première (%2)</translation>
    </message>
    <message>
        <source>entrée de trop : la table en a %1</source>
        <translation>entrée de trop : la table en a %1</translation>
    </message>
    <message>
        <source>« %1 » n'est ni un degré ni « x »</source>
        <translation>« %1 » n'est ni un degré ni « x »</translation>
    </message>
    <message>
        <source>le degré %1 sort de 0 … %2</source>
        <translation>le degré %1 sort de 0 … %2</translation>
    </message>
    <message>
        <source>%1 manque</source>
        <translation>%1 manque</translation>
    </message>
    <message>
        <source>la gamme n'a pas de degré %1 : elle a %2 hauteurs</source>
        <translation>la gamme n'a pas de degré %1 : elle a %2 hauteurs</translation>
    </message>
    <message>
        <source>la note %1 ne joue aucun degré de la gamme</source>
        <translation>la note %1 ne joue aucun degré de la gamme</translation>
    </message>
    <message>
        <source>la table : le degré de chaque touche à partir de la note centrale</source>
        <translation>la table : le degré de chaque touche à partir de la note centrale</translation>
    </message>
    <message>
        <source>la fréquence du degré 0 dépasse 10^308 Hz, hors de %1 … %2 Hz</source>
        <translation>la fréquence du degré 0 dépasse 10^308 Hz, hors de %1 … %2 Hz</translation>
    </message>
    <message>
        <source>la fréquence du degré 0, %1 Hz, sort de %2 … %3 Hz</source>
        <translation>la fréquence du degré 0, %1 Hz, sort de %2 … %3 Hz</translation>
    </message>
</context>
<context>
    <name>LecteurFichier</name>
    <message>
        <source>la copie à jouer n'a pas pu être écrite : %1</source>
        <translation>la copie à jouer n'a pas pu être écrite : %1</translation>
    </message>
    <message>
        <source>le fichier n'a pas pu être lu : %1</source>
        <translation>le fichier n'a pas pu être lu : %1</translation>
    </message>
    <message>
        <source>aucune sortie audio n'est disponible</source>
        <translation>aucune sortie audio n'est disponible</translation>
    </message>
    <message>
        <source>la copie à jouer n'a pas pu être créée : %1</source>
        <translation>la copie à jouer n'a pas pu être créée : %1</translation>
    </message>
</context>
<context>
    <name>ListView</name>
    <message>
        <source>Do</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Ré</source>
        <translation>Ré</translation>
    </message>
    <message>
        <source>Mi</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Fa</source>
        <translation>Fa</translation>
    </message>
    <message>
        <source>Sol</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>La</source>
        <translation>La</translation>
    </message>
    <message>
        <source>Si</source>
        <translation>Si</translation>
    </message>
    <message>
        <source>Représentation circulaire</source>
        <translation>Représentation circulaire</translation>
    </message>
    <message>
        <source>Transposer</source>
        <translation>Transposer</translation>
    </message>
    <message>
        <source>Transposer l'échelle pour visualiser la justesse des intervalles</source>
        <translation>Transposer l'échelle pour visualiser la justesse des intervalles</translation>
    </message>
    <message>
        <source>Tierce pure 5/4</source>
        <translation>Tierce pure 5/4</translation>
    </message>
    <message>
        <source>Quarte 4/3</source>
        <translation>Quarte 4/3</translation>
    </message>
    <message>
        <source>Quinte 3/2</source>
        <translation>Quinte 3/2</translation>
    </message>
    <message>
        <source>Sixte Min. Juste 8/5</source>
        <translation>Sixte Min. Juste 8/5</translation>
    </message>
</context>
<context>
    <name>MMod_Dom</name>
    <message>
        <source>Do</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Ré</source>
        <translation>Ré</translation>
    </message>
    <message>
        <source>Mi</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Fa</source>
        <translation>Fa</translation>
    </message>
    <message>
        <source>Sol</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>La</source>
        <translation>La</translation>
    </message>
    <message>
        <source>Si</source>
        <translation>Si</translation>
    </message>
    <message>
        <source>Enregistrer Fichier de paramètres</source>
        <translation>Enregistrer Fichier de paramètres</translation>
    </message>
    <message>
        <source>Le modèle n'a pas été enregistré</source>
        <translation>Le modèle n'a pas été enregistré</translation>
    </message>
    <message>
        <source>Fréquence illégale</source>
        <translation>Fréquence illégale</translation>
    </message>
    <message>
        <source>Les fréquences doivent être des nombres strictement positifs</source>
        <translation>Les fréquences doivent être des nombres strictement positifs</translation>
    </message>
    <message>
        <source>Amortissement illégal</source>
        <translation>Amortissement illégal</translation>
    </message>
    <message>
        <source>Les amortissements doivent être positifs ou nuls</source>
        <translation>Les amortissements doivent être positifs ou nuls</translation>
    </message>
    <message>
        <source>Poids illégal</source>
        <translation>Poids illégal</translation>
    </message>
    <message>
        <source>Les poids  doivent être des nombres décimaux</source>
        <translation>Les poids  doivent être des nombres décimaux</translation>
    </message>
    <message>
        <source>Fichier de paramètres</source>
        <translation>Fichier de paramètres</translation>
    </message>
    <message>
        <source>Erreur à l'ouverture du document XML</source>
        <translation>Erreur à l'ouverture du document XML</translation>
    </message>
    <message>
        <source>Le document XML n'a pas pu être ouvert. Vérifiez que le nom est le bon et que le document est bien placé</source>
        <translation>Le document XML n'a pas pu être ouvert. Vérifiez que le nom est le bon et que le document est bien placé</translation>
    </message>
    <message>
        <source>Le document XML n'a pas pu être attribué à l'objet QDomDocument.</source>
        <translation>Ce document XML n'a pas pu être lu.</translation>
    </message>
    <message>
        <source>Nombre de modes inexact</source>
        <translation>Nombre de modes inexact</translation>
    </message>
    <message>
        <source>Fréquence</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Amort.</source>
        <translation>Amort.</translation>
    </message>
    <message>
        <source>Poids</source>
        <translation>Poids</translation>
    </message>
    <message>
        <source>Mode %1, colonne « %2 » : la case vide prend %3.</source>
        <translation>Mode %1, colonne « %2 » : la case vide prend %3.</translation>
    </message>
    <message>
        <source>Mode %1, colonne « %2 » : « %3 » est remplacé par %4.</source>
        <translation>Mode %1, colonne « %2 » : « %3 » est remplacé par %4.</translation>
    </message>
    <message>
        <source>Cases remplacées en tout : %1.</source>
        <translation>Cases remplacées en tout : %1.</translation>
    </message>
    <message>
        <source>Le modèle &lt;b&gt;%1&lt;/b&gt; n'a pas été ouvert : une valeur y est illégale.&lt;br/&gt;%2</source>
        <translation>Le modèle &lt;b&gt;%1&lt;/b&gt; n'a pas été ouvert : une valeur y est illégale.&lt;br/&gt;%2</translation>
    </message>
    <message>
        <source>Fermer sans enregistrer ?</source>
        <translation>Fermer sans enregistrer ?</translation>
    </message>
    <message>
        <source>Remplacer sans enregistrer ?</source>
        <translation>Remplacer sans enregistrer ?</translation>
    </message>
    <message>
        <source>Le modèle a été modifié</source>
        <translation>Le modèle a été modifié</translation>
    </message>
    <message>
        <source>Analyser un son</source>
        <translation>Analyser un son</translation>
    </message>
    <message>
        <source>Sons WAV (*.wav *.WAV);;Tous les fichiers (*)</source>
        <translation>Sons WAV (*.wav *.WAV);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Son non analysé</source>
        <translation>Son non analysé</translation>
    </message>
    <message>
        <source>Le son &lt;b&gt;%1&lt;/b&gt; n'a pas été analysé : %2</source>
        <translation>Le son &lt;b&gt;%1&lt;/b&gt; n'a pas été analysé : %2</translation>
    </message>
    <message>
        <source>La partie analysée, de %1 à %2 s, est trop courte : il lui faut au moins %3 s.</source>
        <translation>La partie analysée, de %1 à %2 s, est trop courte : il lui faut au moins %3 s.</translation>
    </message>
    <message>
        <source>Aucun mode n'a été trouvé dans la partie analysée du son &lt;b&gt;%1&lt;/b&gt;.</source>
        <translation>Aucun mode n'a été trouvé dans la partie analysée du son &lt;b&gt;%1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Partie : %1 – %2 s</source>
        <translation>Partie : %1 – %2 s</translation>
    </message>
    <message>
        <source>Résidu : %1 dB</source>
        <translation>Résidu : %1 dB</translation>
    </message>
    <message>
        <source>Mesuré dans le son « %1 » le %2.
Fondamental : %3 Hz, la fréquence de référence du modèle ; les fréquences des modes en sont les rapports.</source>
        <translation>Mesuré dans le son « %1 » le %2.
Fondamental : %3 Hz, la fréquence de référence du modèle ; les fréquences des modes en sont les rapports.</translation>
    </message>
    <message>
        <source>Résidu de l'amortissement : %1 s⁻¹</source>
        <translation>Résidu de l'amortissement : %1 s⁻¹</translation>
    </message>
    <message>
        <source>Mode %1 : %2 cents</source>
        <translation>Mode %1 : %2 cents</translation>
    </message>
    <message>
        <source>Le son n'a pas pu être joué : aucune sortie audio ne l'a accepté.</source>
        <translation>Le son n'a pas pu être joué : aucune sortie audio ne l'a accepté.</translation>
    </message>
    <message>
        <source>L'accordeur n'est pas ouvert : ouvrez-le, faites-lui entendre le son frappé, puis analysez ses dernières secondes.</source>
        <translation>L'accordeur n'est pas ouvert : ouvrez-le, faites-lui entendre le son frappé, puis analysez ses dernières secondes.</translation>
    </message>
    <message>
        <source>L'accordeur n'a encore rien entendu : faites-lui entendre le son frappé, puis analysez ses dernières secondes.</source>
        <translation>L'accordeur n'a encore rien entendu : faites-lui entendre le son frappé, puis analysez ses dernières secondes.</translation>
    </message>
    <message>
        <source>Aucun mode n'a été trouvé dans les dernières secondes de l'accordeur.</source>
        <translation>Aucun mode n'a été trouvé dans les dernières secondes de l'accordeur.</translation>
    </message>
    <message>
        <source>Son de l'accordeur</source>
        <translation>Son de l'accordeur</translation>
    </message>
    <message>
        <source>Mesuré dans les dernières secondes entendues par l'accordeur le %1.
Fondamental : %2 Hz, la fréquence de référence du modèle ; les fréquences des modes en sont les rapports.</source>
        <translation>Mesuré dans les dernières secondes entendues par l'accordeur le %1.
Fondamental : %2 Hz, la fréquence de référence du modèle ; les fréquences des modes en sont les rapports.</translation>
    </message>
</context>
<context>
    <name>MMod_DomUi</name>
    <message>
        <source>Description du modèle</source>
        <translation>Description du modèle</translation>
    </message>
    <message>
        <source>Ecrire une description du modèle</source>
        <translation>Ecrire une description du modèle</translation>
    </message>
    <message>
        <source>Fréquence</source>
        <translation>Fréquence</translation>
    </message>
    <message>
        <source>Amort.</source>
        <translation>Amort.</translation>
    </message>
    <message>
        <source>Poids</source>
        <translation>Poids</translation>
    </message>
    <message>
        <source>Edition</source>
        <translation>Edition</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Cliquer pour ajouter un mode vibratoire</source>
        <translation>Cliquer pour ajouter un mode vibratoire</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Selectionner un mode et cliquer pour supprimer</source>
        <translation>Selectionner un mode et cliquer pour supprimer</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Enregistrer le modèle dans un fichier XML</source>
        <translation>Enregistrer le modèle dans un fichier XML</translation>
    </message>
    <message>
        <source>Coeff. Amort</source>
        <translation>Coeff. Amort</translation>
    </message>
    <message>
        <source>Selectionner</source>
        <translation>Selectionner</translation>
    </message>
    <message>
        <source>Selectionner le modèle courant</source>
        <translation>Selectionner le modèle courant</translation>
    </message>
    <message>
        <source>Création de modèles Corde/Tige ou Barre/Poutre</source>
        <translation>Création de modèles Corde/Tige ou Barre/Poutre</translation>
    </message>
    <message>
        <source>Choisir une structure vibrante dans la liste</source>
        <translation>Choisir une structure vibrante dans la liste</translation>
    </message>
    <message>
        <source>Nombre de modes à créer</source>
        <translation>Nombre de modes à créer</translation>
    </message>
    <message>
        <source>Position du point de percussion est un nombre entre 0 et 1</source>
        <translation>Position du point de percussion est un nombre entre 0 et 1</translation>
    </message>
    <message>
        <source>Amortissement</source>
        <translation>Amortissement</translation>
    </message>
    <message>
        <source>Amortissement externe, affecte tous les modes de façon uniforme</source>
        <translation>Amortissement externe, affecte tous les modes de façon uniforme</translation>
    </message>
    <message>
        <source>Amortissement par hystérésis, affecte chaque mode proportionnellement à sa fréquence</source>
        <translation>Amortissement par hystérésis, affecte chaque mode proportionnellement à sa fréquence</translation>
    </message>
    <message>
        <source>Amortissement interne (visoélastique), affecte chaque mode proportionnellement au carré de sa fréquence</source>
        <translation>Amortissement interne (visoélastique), affecte chaque mode proportionnellement au carré de sa fréquence</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Appliquer les coefficients d'amortissement</source>
        <translation>Appliquer les coefficients d'amortissement</translation>
    </message>
    <message>
        <source>Créer</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Externe</source>
        <translation>Externe</translation>
    </message>
    <message>
        <source>Hystérésis</source>
        <translation>Hystérésis</translation>
    </message>
    <message>
        <source>Interne</source>
        <translation>Interne</translation>
    </message>
    <message>
        <source>Modes</source>
        <translation>Modes</translation>
    </message>
    <message>
        <source>Point Perc.</source>
        <translation>Point Perc.</translation>
    </message>
    <message>
        <source>Fichier :</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>Titre :</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Auteur :</source>
        <translation>Auteur :</translation>
    </message>
    <message>
        <source>Partiels :</source>
        <translation>Partiels :</translation>
    </message>
    <message>
        <source>ZIB-Edition d'un modèle de synthèse</source>
        <translation>ZIB-Edition d'un modèle de synthèse</translation>
    </message>
    <message>
        <source>Modèle d'un son enregistré</source>
        <translation>Modèle d'un son enregistré</translation>
    </message>
    <message>
        <source>Analyser un son…</source>
        <translation>Analyser un son…</translation>
    </message>
    <message>
        <source>Mesurer les modes d'un son frappé enregistré (fichier WAV) et en faire le modèle</source>
        <translation>Mesurer les modes d'un son frappé enregistré (fichier WAV) et en faire le modèle</translation>
    </message>
    <message>
        <source>Début de la partie analysée, en secondes ; vide : au maximum de l'attaque</source>
        <translation>Début de la partie analysée, en secondes ; vide : au maximum de l'attaque</translation>
    </message>
    <message>
        <source>auto</source>
        <translation>auto</translation>
    </message>
    <message>
        <source>Fin de la partie analysée, en secondes ; vide : où le son a perdu 60 dB</source>
        <translation>Fin de la partie analysée, en secondes ; vide : où le son a perdu 60 dB</translation>
    </message>
    <message>
        <source>Nombre de modes gardés, les plus forts ; 0 : tous ceux trouvés</source>
        <translation>Nombre de modes gardés, les plus forts ; 0 : tous ceux trouvés</translation>
    </message>
    <message>
        <source>Écouter l'original</source>
        <translation>Écouter l'original</translation>
    </message>
    <message>
        <source>Jouer la partie analysée du son</source>
        <translation>Jouer la partie analysée du son</translation>
    </message>
    <message>
        <source>Écouter le modèle</source>
        <translation>Écouter le modèle</translation>
    </message>
    <message>
        <source>Jouer le modèle mesuré, à la hauteur du son</source>
        <translation>Jouer le modèle mesuré, à la hauteur du son</translation>
    </message>
    <message>
        <source>Ce qui sépare le modèle du son, sous le niveau du son</source>
        <translation>Ce qui sépare le modèle du son, sous le niveau du son</translation>
    </message>
    <message>
        <source>Écart quadratique moyen des amortissements mesurés à la loi d'amortissement ajustée</source>
        <translation>Écart quadratique moyen des amortissements mesurés à la loi d'amortissement ajustée</translation>
    </message>
    <message>
        <source>Structure choisie</source>
        <translation>Structure choisie</translation>
    </message>
    <message>
        <source>Lame de marimba (1 : 4 : 10)</source>
        <translation>Lame de marimba (1 : 4 : 10)</translation>
    </message>
    <message>
        <source>Lame de xylophone (1 : 3 : 6)</source>
        <translation>Lame de xylophone (1 : 3 : 6)</translation>
    </message>
    <message>
        <source>Rapports auxquels les modes mesurés sont comparés</source>
        <translation>Rapports auxquels les modes mesurés sont comparés</translation>
    </message>
    <message>
        <source>Écart de chaque mode mesuré au rapport de son rang, en cents</source>
        <translation>Écart de chaque mode mesuré au rapport de son rang, en cents</translation>
    </message>
    <message>
        <source>Début (s)</source>
        <translation>Début (s)</translation>
    </message>
    <message>
        <source>Fin (s)</source>
        <translation>Fin (s)</translation>
    </message>
    <message>
        <source>Modes voulus</source>
        <translation>Modes voulus</translation>
    </message>
    <message>
        <source>Écarts à l'accord :</source>
        <translation>Écarts à l'accord :</translation>
    </message>
    <message>
        <source>Partie : %1 – %2 s</source>
        <translation>Partie : %1 – %2 s</translation>
    </message>
    <message>
        <source>Résidu : %1 dB</source>
        <translation>Résidu : %1 dB</translation>
    </message>
    <message>
        <source>Résidu de l'amortissement : %1 s⁻¹</source>
        <translation>Résidu de l'amortissement : %1 s⁻¹</translation>
    </message>
    <message>
        <source>Mode %1 : %2 cents</source>
        <translation>Mode %1 : %2 cents</translation>
    </message>
    <message>
        <source>Spectre de la partie analysée ; en rouge, les modes mesurés</source>
        <translation>Spectre de la partie analysée ; en rouge, les modes mesurés</translation>
    </message>
    <message>
        <source>d'un fichier WAV</source>
        <translation>d'un fichier WAV</translation>
    </message>
    <message>
        <source>des dernières secondes de l'accordeur</source>
        <translation>des dernières secondes de l'accordeur</translation>
    </message>
    <message>
        <source>Le son analysé : un fichier WAV, ou les dernières secondes que l'accordeur a entendues</source>
        <translation>Le son analysé : un fichier WAV, ou les dernières secondes que l'accordeur a entendues</translation>
    </message>
    <message>
        <source>Analyse en cours</source>
        <translation>Analyse en cours</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Abandonner l'analyse : le modèle reste tel qu'il est</source>
        <translation>Abandonner l'analyse : le modèle reste tel qu'il est</translation>
    </message>
</context>
<context>
    <name>MelodyDlg</name>
    <message>
        <source>Intervalles</source>
        <translation>Intervalles</translation>
    </message>
    <message>
        <source>ZIB</source>
        <translation>ZIB</translation>
    </message>
    <message>
        <source>Attention : un modèle de synthèse doit être défini auparavant</source>
        <translation>Attention : un modèle de synthèse doit être défini auparavant</translation>
    </message>
    <message>
        <source>Traitement de partition</source>
        <translation>Traitement de partition</translation>
    </message>
    <message>
        <source> de la note %1 n'est pas valide : %2 !</source>
        <translation> de la note %1 n'est pas valide : %2 !</translation>
    </message>
    <message>
        <source>La durée</source>
        <translation>La durée</translation>
    </message>
    <message>
        <source>L'amplitude</source>
        <translation>L'amplitude</translation>
    </message>
    <message>
        <source>La date</source>
        <translation>La date</translation>
    </message>
    <message>
        <source> de la note %1 n'est pas valide !</source>
        <translation> de la note %1 n'est pas valide !</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Degré</source>
        <translation>Degré</translation>
    </message>
    <message>
        <source>Durée</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Transposition</source>
        <translation>Transposition</translation>
    </message>
    <message>
        <source> en octave de la note %1 (date %2) n'est pas valide : %3 !</source>
        <translation> en octave de la note %1 (date %2) n'est pas valide : %3 !</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <source>Définition de l'enveloppe</source>
        <translation>Définition de l'enveloppe</translation>
    </message>
    <message>
        <source>Entrée invalide : entrer un nombre positif !</source>
        <translation>Entrée invalide : entrer un nombre positif !</translation>
    </message>
    <message>
        <source>La date doite être un nombre entre 0 et 1 !</source>
        <translation>La date doit être un nombre entre 0 et 1 !</translation>
    </message>
    <message>
        <source>Cette date existe déjà !</source>
        <translation>Cette date existe déjà !</translation>
    </message>
    <message>
        <source>Définir d'abord la date !</source>
        <translation>Définir d'abord la date !</translation>
    </message>
    <message>
        <source>Fichier musique</source>
        <translation>Fichier musique</translation>
    </message>
    <message>
        <source>Fichier de mélodie : </source>
        <translation>Fichier de mélodie : </translation>
    </message>
    <message>
        <source>Erreur à l'ouverture de la liste par défaut</source>
        <translation>Erreur à l'ouverture de la liste par défaut</translation>
    </message>
    <message>
        <source>Le document XML de liste d'intervalle par défaut n'a pas pu être ouvert. Vérifiez que le fichier &lt;b&gt;%1&lt;/b&gt; existe et est placé dans le répertoire des listes d'intervalles. &lt;br/&gt;Sinon, vous pouvez utiliser une liste vide ou charger un autre fichier.</source>
        <translation>Le document XML de liste d'intervalle par défaut n'a pas pu être ouvert. Vérifiez que le fichier &lt;b&gt;%1&lt;/b&gt; existe et est placé dans le répertoire des listes d'intervalles. &lt;br/&gt;Sinon, vous pouvez utiliser une liste vide ou charger un autre fichier.</translation>
    </message>
    <message>
        <source>Erreur à l'ouverture du document XML</source>
        <translation>Erreur à l'ouverture du document XML</translation>
    </message>
    <message>
        <source>Le document XML de liste d'intervalle n'a pas pu être ouvert. Vérifiez que le nom est le bon et que le document est bien placé</source>
        <translation>Le document XML de liste d'intervalle n'a pas pu être ouvert. Vérifiez que le nom est le bon et que le document est bien placé</translation>
    </message>
    <message>
        <source>Le document XML n'a pas pu être attribué à l'objet QDomDocument.</source>
        <translation>Ce document XML n'a pas pu être lu.</translation>
    </message>
    <message>
        <source>Date invalide. Une date est nombre flottant entre 0 et %2</source>
        <translation>Date invalide. Une date est nombre flottant entre 0 et %2</translation>
    </message>
    <message>
        <source>Degré illégal %1 dépassant le nombre de degrés dans la liste</source>
        <translation>Degré illégal %1 dépassant le nombre de degrés dans la liste</translation>
    </message>
    <message>
        <source>Enregistrement de la partition</source>
        <translation>Enregistrement de la partition</translation>
    </message>
    <message>
        <source>Pas de note à enregistrer</source>
        <translation>Pas de note à enregistrer</translation>
    </message>
    <message>
        <source>Enregistrer Fichier de paramètres</source>
        <translation>Enregistrer la mélodie</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Synthèse de la mélodie</source>
        <translation>Synthèse de la mélodie</translation>
    </message>
    <message>
        <source>Le tempo doit être compris entre 30 et 300 battements par minute.</source>
        <translation>Le tempo doit être compris entre 30 et 300 battements par minute.</translation>
    </message>
    <message>
        <source>La fréquence de référence doit être comprise entre 20 et 10000 Hz.</source>
        <translation>La fréquence de référence doit être comprise entre 20 et 10000 Hz.</translation>
    </message>
    <message>
        <source>Synthèse de la mélodie…</source>
        <translation>Synthèse de la mélodie…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Mémoire insuffisante pour synthétiser cette mélodie.</source>
        <translation>Mémoire insuffisante pour synthétiser cette mélodie.</translation>
    </message>
    <message>
        <source>Choisir un nom fichier</source>
        <translation>Choisir un nom fichier</translation>
    </message>
    <message>
        <source>Fichier (*.wav)</source>
        <translation>Fichier (*.wav)</translation>
    </message>
    <message>
        <source>Le fichier son &lt;b&gt;%1&lt;/b&gt; n'a pas pu être écrit : vérifiez que le dossier existe et accepte l'écriture.</source>
        <translation>Le fichier son &lt;b&gt;%1&lt;/b&gt; n'a pas pu être écrit : vérifiez que le dossier existe et accepte l'écriture.</translation>
    </message>
    <message>
        <source>Octave</source>
        <translation>Octave</translation>
    </message>
    <message>
        <source>Ampl.</source>
        <translation>Ampl.</translation>
    </message>
    <message>
        <source>ZIB 0.10 - Synthèse d'une mélodie</source>
        <translation>ZIB 0.10 - Synthèse d'une mélodie</translation>
    </message>
    <message>
        <source>Nouveau</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Créer une nouvelle mélodie</source>
        <translation>Créer une nouvelle mélodie</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Ouvrir un fichier de mélodie</source>
        <translation>Ouvrir un fichier de mélodie</translation>
    </message>
    <message>
        <source>Enregister</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Mélodie</source>
        <translation>Mélodie</translation>
    </message>
    <message>
        <source>Titre</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Auteur</source>
        <translation>Auteur</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Tempo (bpm)</source>
        <translation>Tempo (bpm)</translation>
    </message>
    <message>
        <source>Ajuster le tempo en battement par minute</source>
        <translation>Ajuster le tempo en battement par minute</translation>
    </message>
    <message>
        <source>Fréq. de Réf.</source>
        <translation>Fréq. de Réf.</translation>
    </message>
    <message>
        <source>Fréquence de référence limitée à l'intervalle [50;1000] Hz</source>
        <translation>Fréquence de référence limitée à l'intervalle [50;1000] Hz</translation>
    </message>
    <message>
        <source>Forme d'onde</source>
        <translation>Forme d'onde</translation>
    </message>
    <message>
        <source>sinus</source>
        <translation>sinus</translation>
    </message>
    <message>
        <source>triangle</source>
        <translation>triangle</translation>
    </message>
    <message>
        <source>parabole</source>
        <translation>parabole</translation>
    </message>
    <message>
        <source>carré</source>
        <translation>carré</translation>
    </message>
    <message>
        <source>rampe</source>
        <translation>rampe</translation>
    </message>
    <message>
        <source>synthèse</source>
        <translation>synthèse</translation>
    </message>
    <message>
        <source>Forme du signal : sinus, triangle, parabole, etc.</source>
        <translation>Forme du signal : sinus, triangle, parabole, etc.</translation>
    </message>
    <message>
        <source>Fréq. Ech.</source>
        <translation>Fréq. Ech.</translation>
    </message>
    <message>
        <source>Fréquence d'échantillonnage</source>
        <translation>Fréquence d'échantillonnage</translation>
    </message>
    <message>
        <source>Synthétiser</source>
        <translation>Synthétiser</translation>
    </message>
    <message>
        <source>Synthétiser le son</source>
        <translation>Synthétiser le son</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Enregistrer le rendu sonore sous format wav</source>
        <translation>Enregistrer le rendu sonore sous format wav</translation>
    </message>
    <message>
        <source>Enveloppe</source>
        <translation>Enveloppe</translation>
    </message>
    <message>
        <source>Fermer sans enregistrer ?</source>
        <translation>Fermer sans enregistrer ?</translation>
    </message>
    <message>
        <source>Remplacer sans enregistrer ?</source>
        <translation>Remplacer sans enregistrer ?</translation>
    </message>
    <message>
        <source>La mélodie a été modifiée</source>
        <translation>La mélodie a été modifiée</translation>
    </message>
    <message>
        <source>La note %1 (%2 Hz) est trop haute pour une fréquence d'échantillonnage de %3 Hz : elle doit rester sous %4 Hz</source>
        <translation>La note %1 (%2 Hz) est trop haute pour une fréquence d'échantillonnage de %3 Hz : elle doit rester sous %4 Hz</translation>
    </message>
    <message>
        <source>Exportation MIDI</source>
        <translation>Exportation MIDI</translation>
    </message>
    <message>
        <source>Exporter la mélodie en fichier MIDI</source>
        <translation>Exporter la mélodie en fichier MIDI</translation>
    </message>
    <message>
        <source>Fichier MIDI (*.mid *.midi)</source>
        <translation>Fichier MIDI (*.mid *.midi)</translation>
    </message>
    <message>
        <source>Changements d'accord</source>
        <translation>Changements d'accord</translation>
    </message>
    <message>
        <source>Pitch bends</source>
        <translation>Pitch bends</translation>
    </message>
    <message>
        <source>Accord des notes d'un fichier MIDI : changements d'accord MIDI Tuning Standard, ou pitch bends, une voie par note, pour les synthétiseurs qui les ignorent</source>
        <translation>Accord des notes d'un fichier MIDI : changements d'accord MIDI Tuning Standard, ou pitch bends, une voie par note, pour les synthétiseurs qui les ignorent</translation>
    </message>
    <message>
        <source>.scl et .kbm</source>
        <translation>.scl et .kbm</translation>
    </message>
    <message>
        <source>Écrire aussi la gamme et le clavier Scala de la liste à côté du fichier MIDI</source>
        <translation>Écrire aussi la gamme et le clavier Scala de la liste à côté du fichier MIDI</translation>
    </message>
    <message>
        <source>Exporter MIDI…</source>
        <translation>Exporter MIDI…</translation>
    </message>
</context>
<context>
    <name>MelodyFile</name>
    <message>
        <source>ce n'est pas une mélodie (XML)</source>
        <translation>ce n'est pas une mélodie (XML)</translation>
    </message>
</context>
<context>
    <name>MelodyMidi</name>
    <message>
        <source>plus de 128 notes sonnent ensemble à la date %1</source>
        <translation>plus de 128 notes sonnent ensemble à la date %1</translation>
    </message>
    <message>
        <source>plus de %1 notes sonnent ensemble à la date %2 : chacune a son canal, et le MIDI n'en a que %1 pour les mélodies</source>
        <translation>plus de %1 notes sonnent ensemble à la date %2 : chacune a son canal, et le MIDI n'en a que %1 pour les mélodies</translation>
    </message>
    <message>
        <source>le tempo %1 n'est pas un nombre de battements par minute</source>
        <translation>le tempo %1 n'est pas un nombre de battements par minute</translation>
    </message>
    <message>
        <source>la note à la date %1 sort du temps qu'un fichier MIDI peut tenir</source>
        <translation>la note à la date %1 sort du temps qu'un fichier MIDI peut tenir</translation>
    </message>
    <message>
        <source>la note à la date %1 (%2 Hz) sort de l'étendue du MIDI, %3 … %4 Hz</source>
        <translation>la note à la date %1 (%2 Hz) sort de l'étendue du MIDI, %3 … %4 Hz</translation>
    </message>
</context>
<context>
    <name>MidiFiles</name>
    <message>
        <source>Le fichier %1 n'a pas pu être écrit : %2</source>
        <translation>Le fichier %1 n'a pas pu être écrit : %2</translation>
    </message>
</context>
<context>
    <name>ModelDocument</name>
    <message>
        <source>les fréquences doivent être des nombres strictement positifs</source>
        <translation>les fréquences doivent être des nombres strictement positifs</translation>
    </message>
    <message>
        <source>les amortissements doivent être des nombres positifs ou nuls</source>
        <translation>les amortissements doivent être des nombres positifs ou nuls</translation>
    </message>
    <message>
        <source>les poids doivent être des nombres décimaux</source>
        <translation>les poids doivent être des nombres décimaux</translation>
    </message>
    <message>
        <source>fréquence</source>
        <translation>fréquence</translation>
    </message>
    <message>
        <source>amortissement</source>
        <translation>amortissement</translation>
    </message>
    <message>
        <source>poids</source>
        <translation>poids</translation>
    </message>
    <message>
        <source>Ligne %1 : mode %2, %3 « %4 » : %5</source>
        <translation>Ligne %1 : mode %2, %3 « %4 » : %5</translation>
    </message>
    <message>
        <source>externe</source>
        <translation>externe</translation>
    </message>
    <message>
        <source>hystérésis</source>
        <translation>hystérésis</translation>
    </message>
    <message>
        <source>interne</source>
        <translation>interne</translation>
    </message>
    <message>
        <source>Ligne %1 : coefficient d'amortissement %2 « %3 » : il doit être un nombre de 0 à %4</source>
        <translation>Ligne %1 : coefficient d'amortissement %2 « %3 » : il doit être un nombre de 0 à %4</translation>
    </message>
    <message>
        <source>ce n'est pas un modèle (XML)</source>
        <translation>ce n'est pas un modèle (XML)</translation>
    </message>
</context>
<context>
    <name>MonoSound</name>
    <message>
        <source>le son est trop long : %1 minutes au plus sont lues</source>
        <translation>le son est trop long : %1 minutes au plus sont lues</translation>
    </message>
    <message>
        <source>le fichier n'a pas pu être lu : %1</source>
        <translation>le fichier n'a pas pu être lu : %1</translation>
    </message>
    <message>
        <source>l'échantillon %1 n'est pas un nombre fini</source>
        <translation>l'échantillon %1 n'est pas un nombre fini</translation>
    </message>
</context>
<context>
    <name>MusicalNote</name>
    <message>
        <source>Do</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Ré</source>
        <translation>Ré</translation>
    </message>
    <message>
        <source>Mi</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Fa</source>
        <translation>Fa</translation>
    </message>
    <message>
        <source>Sol</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>La</source>
        <translation>La</translation>
    </message>
    <message>
        <source>Si</source>
        <translation>Si</translation>
    </message>
</context>
<context>
    <name>Nyquist</name>
    <message>
        <source>Fréquence de %1 Hz trop haute pour une fréquence d'échantillonnage de %2 Hz : elle doit rester sous %3 Hz</source>
        <translation>Fréquence de %1 Hz trop haute pour une fréquence d'échantillonnage de %2 Hz : elle doit rester sous %3 Hz</translation>
    </message>
</context>
<context>
    <name>PartialAnalysis</name>
    <message>
        <source>Partiel</source>
        <translation>Partiel</translation>
    </message>
    <message>
        <source>Fréquence (Hz)</source>
        <translation>Fréquence (Hz)</translation>
    </message>
    <message>
        <source>Niveau (dB)</source>
        <translation>Niveau (dB)</translation>
    </message>
    <message>
        <source>Écart harmonique (cents)</source>
        <translation>Écart harmonique (cents)</translation>
    </message>
    <message>
        <source>Écart corde raide (cents)</source>
        <translation>Écart corde raide (cents)</translation>
    </message>
    <message>
        <source>Écart cible (cents)</source>
        <translation>Écart cible (cents)</translation>
    </message>
    <message>
        <source>Décroissance (dB/s)</source>
        <translation>Décroissance (dB/s)</translation>
    </message>
    <message>
        <source>T60 (s)</source>
        <translation>T60 (s)</translation>
    </message>
    <message>
        <source>Seconde composante (Hz)</source>
        <translation>Seconde composante (Hz)</translation>
    </message>
    <message>
        <source>Battement (Hz)</source>
        <translation>Battement (Hz)</translation>
    </message>
</context>
<context>
    <name>PartialsDlg</name>
    <message>
        <source>Ouvrir un son</source>
        <translation>Ouvrir un son</translation>
    </message>
    <message>
        <source>Sons WAV (*.wav);;Tous (*)</source>
        <translation>Sons WAV (*.wav);;Tous (*)</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Le son n'a pas été ouvert.</source>
        <translation>Le son n'a pas été ouvert.</translation>
    </message>
    <message>
        <source>Enregistrer les partiels</source>
        <translation>Enregistrer les partiels</translation>
    </message>
    <message>
        <source>Le tableau des partiels n'a pas été enregistré</source>
        <translation>Le tableau des partiels n'a pas été enregistré</translation>
    </message>
    <message>
        <source>Fondamentale : %1 Hz</source>
        <translation>Fondamentale : %1 Hz</translation>
    </message>
    <message>
        <source>Fondamentale : —</source>
        <translation>Fondamentale : —</translation>
    </message>
    <message>
        <source>B : —</source>
        <translation>B : —</translation>
    </message>
    <message>
        <source>B = %1 ± %2</source>
        <translation>B = %1 ± %2</translation>
    </message>
    <message>
        <source>Partie analysée : —</source>
        <translation>Partie analysée : —</translation>
    </message>
    <message>
        <source>Partie analysée : %1 – %2 s</source>
        <translation>Partie analysée : %1 – %2 s</translation>
    </message>
    <message>
        <source>Analyse en cours…</source>
        <translation>Analyse en cours…</translation>
    </message>
    <message>
        <source>Aucun partiel ne se détache</source>
        <translation>Aucun partiel ne se détache</translation>
    </message>
    <message>
        <source>ZIB - Partiels</source>
        <translation>ZIB - Partiels</translation>
    </message>
    <message>
        <source>Ouvrir un son…</source>
        <translation>Ouvrir un son…</translation>
    </message>
    <message>
        <source>Ouvrir un fichier WAV et en analyser les partiels</source>
        <translation>Ouvrir un fichier WAV et en analyser les partiels</translation>
    </message>
    <message>
        <source>Aucun son ouvert</source>
        <translation>Aucun son ouvert</translation>
    </message>
    <message>
        <source>Cordes, anches, voix</source>
        <translation>Cordes, anches, voix</translation>
    </message>
    <message>
        <source>Barres, cloches, plaques</source>
        <translation>Barres, cloches, plaques</translation>
    </message>
    <message>
        <source>Cordes, anches, voix : le partiel k est cherché près de k·f0·√(1 + B·k²).
Barres, cloches, plaques : les pics les plus forts, où qu'ils soient.</source>
        <translation>Cordes, anches, voix : le partiel k est cherché près de k·f0·√(1 + B·k²).
Barres, cloches, plaques : les pics les plus forts, où qu'ils soient.</translation>
    </message>
    <message>
        <source>Harmonique</source>
        <translation>Harmonique</translation>
    </message>
    <message>
        <source>Corde raide (B mesuré)</source>
        <translation>Corde raide (B mesuré)</translation>
    </message>
    <message>
        <source>Modèle courant</source>
        <translation>Modèle courant</translation>
    </message>
    <message>
        <source>Marimba 1 : 4 : 10</source>
        <translation>Marimba 1 : 4 : 10</translation>
    </message>
    <message>
        <source>Xylophone 1 : 3 : 6</source>
        <translation>Xylophone 1 : 3 : 6</translation>
    </message>
    <message>
        <source>Barre libre 1 : 2,756 : 5,404</source>
        <translation>Barre libre 1 : 2,756 : 5,404</translation>
    </message>
    <message>
        <source>La série à laquelle la colonne « Écart cible » mesure les partiels.
Modèle courant : les modes du modèle de la synthèse de la fenêtre principale.</source>
        <translation>La série à laquelle la colonne « Écart cible » mesure les partiels.
Modèle courant : les modes du modèle de la synthèse de la fenêtre principale.</translation>
    </message>
    <message>
        <source>Inharmonicité B de la corde raide ajustée aux partiels, f_k = k·f0·√(1 + B·k²),
et son écart type</source>
        <translation>Inharmonicité B de la corde raide ajustée aux partiels, f_k = k·f0·√(1 + B·k²),
et son écart type</translation>
    </message>
    <message>
        <source>k</source>
        <translation>k</translation>
    </message>
    <message>
        <source>Fréquence
(Hz)</source>
        <translation>Fréquence
(Hz)</translation>
    </message>
    <message>
        <source>Niveau
(dB)</source>
        <translation>Niveau
(dB)</translation>
    </message>
    <message>
        <source>Écart
harmonique (c)</source>
        <translation>Écart
harmonique (c)</translation>
    </message>
    <message>
        <source>Écart corde
raide (c)</source>
        <translation>Écart corde
raide (c)</translation>
    </message>
    <message>
        <source>Écart
cible (c)</source>
        <translation>Écart
cible (c)</translation>
    </message>
    <message>
        <source>Décroissance
(dB/s)</source>
        <translation>Décroissance
(dB/s)</translation>
    </message>
    <message>
        <source>T60
(s)</source>
        <translation>T60
(s)</translation>
    </message>
    <message>
        <source>2e composante
(Hz)</source>
        <translation>2e composante
(Hz)</translation>
    </message>
    <message>
        <source>Battement
(Hz)</source>
        <translation>Battement
(Hz)</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copier le tableau des partiels en CSV</source>
        <translation>Copier le tableau des partiels en CSV</translation>
    </message>
    <message>
        <source>Enregistrer CSV…</source>
        <translation>Enregistrer CSV…</translation>
    </message>
    <message>
        <source>Enregistrer le tableau des partiels dans un fichier CSV pour un tableur</source>
        <translation>Enregistrer le tableau des partiels dans un fichier CSV pour un tableur</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Suivi :</source>
        <translation>Suivi :</translation>
    </message>
    <message>
        <source>Cible :</source>
        <translation>Cible :</translation>
    </message>
    <message>
        <source>Entrée du micro</source>
        <translation>Entrée du micro</translation>
    </message>
    <message>
        <source>En attente du son : « Analyse » dans l'accordeur</source>
        <translation>En attente du son : « Analyse » dans l'accordeur</translation>
    </message>
    <message>
        <source>Analyser sans cesse les dernières 1,5 secondes que l'accordeur entend,
cinq fois par seconde tant qu'il écoute</source>
        <translation>Analyser sans cesse les dernières 1,5 secondes que l'accordeur entend,
cinq fois par seconde tant qu'il écoute</translation>
    </message>
</context>
<context>
    <name>PhysicalModel</name>
    <message>
        <source>Corde Fixe-Fixe</source>
        <translation>Corde Fixe-Fixe</translation>
    </message>
    <message>
        <source>Modèle de corde/tige avec des extrémités Fixe-Fixe à %1 partiels.</source>
        <translation>Modèle de corde/tige avec des extrémités Fixe-Fixe à %1 partiels.</translation>
    </message>
    <message>
        <source>Corde Fixe-Libre</source>
        <translation>Corde Fixe-Libre</translation>
    </message>
    <message>
        <source>Modèle de corde Appuyée-Libre à %1 partiels.</source>
        <translation>Modèle de corde Appuyée-Libre à %1 partiels.</translation>
    </message>
    <message>
        <source>Corde Libre-Libre</source>
        <translation>Corde Libre-Libre</translation>
    </message>
    <message>
        <source>Modèle de corde/tige Libre-Libre à %1 partiels.</source>
        <translation>Modèle de corde/tige Libre-Libre à %1 partiels.</translation>
    </message>
    <message>
        <source>Corde sans bord</source>
        <translation>Corde sans bord</translation>
    </message>
    <message>
        <source>Modèle de corde/tige Sans Bord (périodique) à %1 partiels. Attention les modes sont doublés.</source>
        <translation>Modèle de corde/tige Sans Bord (périodique) à %1 partiels. Attention les modes sont doublés.</translation>
    </message>
    <message>
        <source>Barre Enc-Enc</source>
        <translation>Barre Enc-Enc</translation>
    </message>
    <message>
        <source>Modèle de barre Encastrée-Encastrée (Euler-Bernoulli) à %1 partiels.</source>
        <translation>Modèle de barre Encastrée-Encastrée (Euler-Bernoulli) à %1 partiels.</translation>
    </message>
    <message>
        <source>Barre Enc-App</source>
        <translation>Barre Enc-App</translation>
    </message>
    <message>
        <source>Modèle de barre (Euler-Bernoulli) Encastrée-Appuyée à %1 partiels.</source>
        <translation>Modèle de barre (Euler-Bernoulli) Encastrée-Appuyée à %1 partiels.</translation>
    </message>
    <message>
        <source>Barre App-App</source>
        <translation>Barre App-App</translation>
    </message>
    <message>
        <source>Modèle de barre Appuyée-Appuyée à %1 partiels.</source>
        <translation>Modèle de barre Appuyée-Appuyée à %1 partiels.</translation>
    </message>
    <message>
        <source>Barre Enc-lib</source>
        <translation>Barre Enc-lib</translation>
    </message>
    <message>
        <source>Modèle de barre (Euler-Bernoulli) aux extrémités Encastrée-Libre à %1 partiels.</source>
        <translation>Modèle de barre (Euler-Bernoulli) aux extrémités Encastrée-Libre à %1 partiels.</translation>
    </message>
    <message>
        <source>Barre App-lib</source>
        <translation>Barre App-lib</translation>
    </message>
    <message>
        <source>Modèle de barre (Euler-Bernoulli) aux extrémités Appuyée-Libre à %1 partiels.</source>
        <translation>Modèle de barre (Euler-Bernoulli) aux extrémités Appuyée-Libre à %1 partiels.</translation>
    </message>
    <message>
        <source>Barre lib-lib</source>
        <translation>Barre lib-lib</translation>
    </message>
    <message>
        <source>Modèle de barre (Euler-Bernoulli) aux extrémités libre-libre à %1 partiels.</source>
        <translation>Modèle de barre (Euler-Bernoulli) aux extrémités libre-libre à %1 partiels.</translation>
    </message>
    <message>
        <source>Barre sans bord</source>
        <translation>Barre sans bord</translation>
    </message>
    <message>
        <source>Modèle de Barre/Poutre Sans Bord (périodique) à %1 partiels. Attention les modes sont doublés.</source>
        <translation>Modèle de Barre/Poutre Sans Bord (périodique) à %1 partiels. Attention les modes sont doublés.</translation>
    </message>
    <message>
        <source>Invalide(s)</source>
        <translation>Invalide(s)</translation>
    </message>
    <message>
        <source>Point de Percussion </source>
        <translation>Point de Percussion </translation>
    </message>
    <message>
        <source>Nombre de modes </source>
        <translation>Nombre de modes </translation>
    </message>
    <message>
        <source>
Points d'excitation et d'écoute à %2</source>
        <translation>
Points d'excitation et d'écoute à %2</translation>
    </message>
    <message>
        <source>
Coefficients d'amortissement %3, %4 et %5</source>
        <translation>
Coefficients d'amortissement %3, %4 et %5</translation>
    </message>
</context>
<context>
    <name>ReadError</name>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt; : %2</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; : %2</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;, ligne %2 : %3</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;, ligne %2 : %3</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>le disque n'a pas pris les données</source>
        <translation>le disque n'a pas pris les données</translation>
    </message>
</context>
<context>
    <name>ScalaFile</name>
    <message>
        <source>« %1 » n'est ni une valeur en cents ni un rapport</source>
        <translation>« %1 » n'est ni une valeur en cents ni un rapport</translation>
    </message>
    <message>
        <source>le rapport %1 est nul ou négatif</source>
        <translation>le rapport %1 est nul ou négatif</translation>
    </message>
    <message>
        <source>le rapport %1 a un dénominateur nul</source>
        <translation>le rapport %1 a un dénominateur nul</translation>
    </message>
    <message>
        <source>%1 cents dépasse ±%2 cents</source>
        <translation>%1 cents dépasse ±%2 cents</translation>
    </message>
    <message>
        <source>le nombre de hauteurs manque</source>
        <translation>le nombre de hauteurs manque</translation>
    </message>
    <message>
        <source>« %1 » n'est pas un nombre de hauteurs</source>
        <translation>« %1 » n'est pas un nombre de hauteurs</translation>
    </message>
    <message>
        <source>trop de hauteurs (au plus %1)</source>
        <translation>trop de hauteurs (au plus %1)</translation>
    </message>
    <message>
        <source>la description manque</source>
        <translation>la description manque</translation>
    </message>
    <message>
        <source>%1 hauteurs annoncées, %2 trouvées</source>
        <translation>%1 hauteurs annoncées, %2 trouvées</translation>
    </message>
    <message>
        <source>le rapport %1 dépasse ±%2 cents</source>
        <translation>le rapport %1 dépasse ±%2 cents</translation>
    </message>
</context>
<context>
    <name>ScalaLines</name>
    <message>
        <source>ligne trop longue (plus de %1 caractères)</source>
        <translation>ligne trop longue (plus de %1 caractères)</translation>
    </message>
    <message>
        <source>Ligne %1 : %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
</context>
<context>
    <name>ScaleView</name>
    <message>
        <source>Do</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Ré</source>
        <translation>Ré</translation>
    </message>
    <message>
        <source>Mi</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Fa</source>
        <translation>Fa</translation>
    </message>
    <message>
        <source>Sol</source>
        <translation>Sol</translation>
    </message>
    <message>
        <source>La</source>
        <translation>La</translation>
    </message>
    <message>
        <source>Si</source>
        <translation>Si</translation>
    </message>
</context>
<context>
    <name>SpectrumView</name>
    <message>
        <source>Spectre de la partie analysée (dB). Rouge : les partiels trouvés ; bleu : la série cible.</source>
        <translation>Spectre de la partie analysée (dB). Rouge : les partiels trouvés ; bleu : la série cible.</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <source>Aucun spectre</source>
        <translation>Aucun spectre</translation>
    </message>
</context>
<context>
    <name>TemperamentChart</name>
    <message>
        <source>Quinte 3/2</source>
        <translation>Quinte 3/2</translation>
    </message>
    <message>
        <source>Quarte 4/3</source>
        <translation>Quarte 4/3</translation>
    </message>
    <message>
        <source>Tierce majeure 5/4</source>
        <translation>Tierce majeure 5/4</translation>
    </message>
    <message>
        <source>Tierce mineure 6/5</source>
        <translation>Tierce mineure 6/5</translation>
    </message>
    <message>
        <source>Sixte majeure 5/3</source>
        <translation>Sixte majeure 5/3</translation>
    </message>
    <message>
        <source>Sixte mineure 8/5</source>
        <translation>Sixte mineure 8/5</translation>
    </message>
    <message>
        <source>Degré</source>
        <translation>Degré</translation>
    </message>
    <message>
        <source>Cents</source>
        <translation>Cents</translation>
    </message>
    <message>
        <source>Fréquence (Hz)</source>
        <translation>Fréquence (Hz)</translation>
    </message>
    <message>
        <source>%1 : degré</source>
        <translation>%1 : degré</translation>
    </message>
    <message>
        <source>%1 : écart (c)</source>
        <translation>%1 : écart (c)</translation>
    </message>
    <message>
        <source>%1 : battements (Hz)</source>
        <translation>%1 : battements (Hz)</translation>
    </message>
</context>
<context>
    <name>TemperamentChartDlg</name>
    <message>
        <source>%1 c</source>
        <translation>%1 c</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>%1 → %2 : %3 c, pur %4 c</source>
        <translation>%1 → %2 : %3 c, pur %4 c</translation>
    </message>
    <message>
        <source>Enregistrer le tableau</source>
        <translation>Enregistrer le tableau</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Le fichier %1 n'a pas pu être écrit : %2</source>
        <translation>Le fichier %1 n'a pas pu être écrit : %2</translation>
    </message>
</context>
<context>
    <name>TemperamentChartDlgUi</name>
    <message>
        <source>Fréquence 1 : %1 Hz</source>
        <translation>Fréquence 1 : %1 Hz</translation>
    </message>
    <message>
        <source>Pour chaque degré pris comme note grave et chaque intervalle pur : le degré de la liste le plus proche au-dessus, l'écart au pur en cents et les battements par seconde à Fréquence 1. Vert : pur ; rouge : %1 cents d'écart ou plus.</source>
        <translation>Pour chaque degré pris comme note grave et chaque intervalle pur : le degré de la liste le plus proche au-dessus, l'écart au pur en cents et les battements par seconde à Fréquence 1. Vert : pur ; rouge : %1 cents d'écart ou plus.</translation>
    </message>
    <message>
        <source>Degré</source>
        <translation>Degré</translation>
    </message>
    <message>
        <source>Actualiser</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Refaire le tableau avec la liste et la Fréquence 1 actuelles</source>
        <translation>Refaire le tableau avec la liste et la Fréquence 1 actuelles</translation>
    </message>
    <message>
        <source>Copier</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copier le tableau en texte, colonnes séparées par des tabulations</source>
        <translation>Copier le tableau en texte, colonnes séparées par des tabulations</translation>
    </message>
    <message>
        <source>Enregistrer CSV…</source>
        <translation>Enregistrer CSV…</translation>
    </message>
    <message>
        <source>Enregistrer le tableau dans un fichier CSV pour un tableur</source>
        <translation>Enregistrer le tableau dans un fichier CSV pour un tableur</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>ZIB - Tableau de justesse</source>
        <translation>ZIB - Tableau de justesse</translation>
    </message>
</context>
<context>
    <name>TuningDump</name>
    <message>
        <source>Aucune touche ne peut être accordée : le clavier ne donne à aucune une fréquence entre %1 et %2 Hz</source>
        <translation>Aucune touche ne peut être accordée : le clavier ne donne à aucune une fréquence entre %1 et %2 Hz</translation>
    </message>
</context>
<context>
    <name>WavReader</name>
    <message>
        <source>le fichier n'a pas pu être ouvert : %1</source>
        <translation>le fichier n'a pas pu être ouvert : %1</translation>
    </message>
    <message>
        <source>ce n'est pas un fichier WAV</source>
        <translation>ce n'est pas un fichier WAV</translation>
    </message>
    <message>
        <source>son en-tête ne décrit pas ses échantillons</source>
        <translation>son en-tête ne décrit pas ses échantillons</translation>
    </message>
    <message>
        <source>ses échantillons sont compressés ou d'un format inconnu</source>
        <translation>ses échantillons sont compressés ou d'un format inconnu</translation>
    </message>
    <message>
        <source>son format (voies, bits, fréquence d'échantillonnage) n'est pas lu</source>
        <translation>son format (voies, bits, fréquence d'échantillonnage) n'est pas lu</translation>
    </message>
    <message>
        <source>il ne contient aucun échantillon</source>
        <translation>il ne contient aucun échantillon</translation>
    </message>
</context>
<context>
    <name>WaveformView</name>
    <message>
        <source>Enveloppe du son. Faire glisser la souris pour choisir la partie analysée.</source>
        <translation>Enveloppe du son. Faire glisser la souris pour choisir la partie analysée.</translation>
    </message>
    <message>
        <source>Aucun son</source>
        <translation>Aucun son</translation>
    </message>
</context>
<context>
    <name>WorkingFolder</name>
    <message>
        <source>impossible de créer le dossier %1</source>
        <translation>impossible de créer le dossier %1</translation>
    </message>
    <message>
        <source>impossible de copier %1 vers %2 (%3)</source>
        <translation>impossible de copier %1 vers %2 (%3)</translation>
    </message>
    <message>
        <source>impossible de remplacer le lien %1</source>
        <translation>impossible de remplacer le lien %1</translation>
    </message>
    <message>
        <source>impossible de lier %1 à %2</source>
        <translation>impossible de lier %1 à %2</translation>
    </message>
</context>
<context>
    <name>WriteError</name>
    <message>
        <source>Impossible d'ouvrir le fichier pour écriture</source>
        <translation>Impossible d'ouvrir le fichier pour écriture</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Le dossier de travail %1 n'a pas pu être préparé entièrement : %2</source>
        <translation>Le dossier de travail %1 n'a pas pu être préparé entièrement : %2</translation>
    </message>
</context>
</TS>
