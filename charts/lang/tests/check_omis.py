#!/usr/bin/python3
"""Checks the member calls that tools/kllgen.py 6 writes into the calling
stubs for syntaxes that leave arguments out: the fixed values are inserted at
their positions in the member's argument list (also in the middle, as
grTitre's null title), in both forms.

Usage: check_omis.py <kllgen.py> <tables.txt>
"""
import importlib.util
import sys

spec = importlib.util.spec_from_file_location('kllgen', sys.argv[1])
kllgen = importlib.util.module_from_spec(spec)
spec.loader.exec_module(kllgen)
tables = kllgen.grf_lit(sys.argv[2])
par_nom = {f['nom']: f for f in tables['fonctions']}

CAS = [
    ('grCree', 0, 'grCree(a0, a1, 1)'),
    ('grCree', 1, 'grCree(a0, a1, a2)'),
    ('grTitre', 0, 'grTitre(a0, nullptr, a1)'),
    ('grTitre', 1, 'grTitre(a0, a1, -1)'),
    ('grTitre', 5, 'grTitre(a0, a1, -1)'),
    ('grGraduation', 3, 'grGraduation(a0, a1, 1)'),
    ('grCreePolice', 0, 'grCreePolice(a0, a1, a2, a3, 0)'),
    ('grCreePolice', 3, 'grCreePolice(a0, a1, a2, a3, 0)'),
    ('grOrientation', 0, 'grOrientation(a0, 1, 1, 3)'),
    ('grOrientation', 1, 'grOrientation(a0, a1, 1, 3)'),
    ('grOrientation', 2, 'grOrientation(a0, a1, a2, 3)'),
    ('grOrientation', 6, 'grOrientation(a0, a1, 1, 3)'),
    ('grOrientation', 7, 'grOrientation(a0, 1, 1, 3)'),
    ('grCouleur', 0, 'grCouleur(a0, a1, static_cast<int>(0xFBADC0DEU))'),
    ('grCouleurPoint', 1, 'grCouleurPoint(a0, a1, a2, a3, static_cast<int>(0xFBADC0DEU))'),
    ('grNuage3DAjouteDonnee', 0, 'grNuage3DAjouteDonnee(a0, a1, a2, a3, a4, static_cast<int>(0xFBADC0DEU), -2)'),
    ('grNuage3DAjouteDonnee', 3, 'grNuage3DAjouteDonnee(a0, a1, a2, a3, a4, a5, -2)'),
    ('grSurfaceSupprimeLibelleGraduation', 3, 'grSurfaceSupprimeLibelleGraduation(a0, -1)'),
    ('grNiveauTemporelMax', 3, 'grNiveauTemporelMax(a0, a1, 6)'),
    ('grMAJAutomatiqueSerie', 0, 'grSerieMAJAutomatique(a0, a1)'),
    ('grSurfaceMaillage', 1, 'grSurfaceMaillage(a0, a1, 0)'),
    ('grOrigine', 1, 'grOrigine(a0, a1, a2, 1)'),
    ('grOrigine', 4, 'grOrigine(a0, a1, a2, 1)'),
]
# How a stub reads its arguments and hands its result back, by type code.
LECTURES = [
    ('grSurfaceMaillage', 1, ['GRF_bLitChaine(pp, 0, a0)', 'GRF_bLitEntier(pp, 1, a1)']),
    ('grOrigine', 1, ['CAny* a1{};', 'GRF_bLitAny(pp, 1, a1)', 'GRF_bLitAny(pp, 2, a2)']),
    ('grBulle', 1, ['const CAny r = pclGRF->grBulle(a0, a1);', 'GRF_Rend(pstAppel, &r, 31);']),
    ('grSauveParametre', 0, ['const CXYString<char> r = pclGRF->grSauveParametres(a0);',
                             'GRF_Rend(pstAppel, &r, 19);']),
    ('grSMNPortionRacine', 0, ['const CXYString<wchar_t> r = pclGRF->grSMNPortionRacine(a0, a1);',
                               'GRF_Rend(pstAppel, &r, 121);']),
    ('grInfoX', 0, ['const double r = pclGRF->grInfoX(a0, a1);', 'GRF_Rend(pstAppel, &r, 12);']),
]
echecs = []
for nom, k, attendu in CAS:
    f = par_nom[nom]
    sortie = []
    kllgen.grf_stub(f, f['syntaxes'][k], sortie)
    texte = sortie[0]
    if 'pclGRF->' + attendu not in texte:
        echecs.append('%s syntax %d: expected %s in\n%s' % (nom, k, attendu, texte))
    premier = 'IGraphe* a0 = GRF_piGrapheArg' if f['syntaxes'][k]['forme'] == 'G' else 'a0{};'
    if f['syntaxes'][k]['forme'] != 'F' and premier not in texte:
        echecs.append('%s syntax %d: the chart argument is not read by its form' % (nom, k))
for nom, k, morceaux in LECTURES:
    f = par_nom[nom]
    sortie = []
    kllgen.grf_stub(f, f['syntaxes'][k], sortie)
    for m in morceaux:
        if m not in sortie[0]:
            echecs.append('%s syntax %d: expected %s in\n%s' % (nom, k, m, sortie[0]))
# The member's argument list alone, also for codes that have no calling form
# yet.
LISTES = [
    ('grSauveImage', 0, ['a0', '-1', '-1']),
    ('grSauveImage', 2, ['a0', '-1', '-1']),
    ('grSMNPortionRacine', 2, ['a0', 'nullptr']),
    ('grSurfaceMaillage', 1, ['a0', 'a1', '0']),
    ('grTypeSerie', 0, ['a0', 'a1', 'a2', 'nullptr']),
    ('grOrigine', 1, ['a0', 'a1', 'a2', '1']),
    ('grZoom', 3, ['a0', 'a1', 'a2', '1']),
]
for nom, k, attendu in LISTES:
    s = par_nom[nom]['syntaxes'][k]
    obtenu = kllgen.grf_arguments(nom, s, ['a%d' % j for j in range(len(s['params']))])
    if obtenu != attendu:
        echecs.append('%s syntax %d: %s, expected %s' % (nom, k, obtenu, attendu))
if echecs:
    print('\n'.join(echecs))
    sys.exit(1)
print('%d stubs and %d argument lists with left-out arguments, %d typed stubs' %
      (len(CAS), len(LISTES), len(LECTURES)))
