/*
 * Builds, copies and updates the settings of a chart. The constructor fills fixed-layout blocks
 * and texts with defaults, setters then overwrite single values, and the assignment operator
 * carries one whole set over another while the target keeps its own 3D view. Slice explosions are
 * kept in an array indexed by slot number, where zero stands for no value of its own. The drawing
 * support is reference-counted: each set holding one owns a reference, taken and dropped in
 * SetSupportDessin and dropped for the last time in the destructor. Time bounds carry a kind
 * beside their value, and the getters answer only for the matching kind.
 */
#include "charts/model/ParamGraphe.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/abi/IGraphe.h"
#include "base/text/STRLocale.h"
#include "charts/model/Graphe.h"
#include "charts/model/OutilsGraphe.h"

namespace {
constexpr unsigned int PARAM_COULEUR_DEFAUT = 0xFFFFFFFDu;  // -3: the element's default colour
constexpr unsigned int COULEURS_WATERFALL_DEFAUT[GRF_NB_COULEURS_WATERFALL] = {
    PARAM_COULEUR_DEFAUT, 0xBD814F, PARAM_COULEUR_DEFAUT, 0x59BB9B, 0x0000FF};
// Pi to eleven decimals: 180 degrees is stored as 3.14159265359, so comparing a stored angle with
// one computed from a finer pi needs a tolerance.
constexpr double PARAM_PI = 3.14159265359;

struct STTexteDefaut {
    int nTexte;
    const wchar_t* pszDefaut;
};
// The constructor uses nTexte as an array index without a check, so each number here must stay
// within 0 to 22. Texts 16 to 22 are the time levels, from milliseconds up to years.
constexpr STTexteDefaut TEXTES_DEFAUT[] = {
    {7, L"999 999 999"}, {8, L"999%"}, {9, L"999 999 999"}, {16, L"CCC"}, {17, L"SS"},
    {18, L"mm"},         {19, L"HHh"}, {20, L"JJ"},         {21, L"MMMM"}, {22, L"AAAA"},
};
}  // namespace

void CParamGraphe::s_InitPolice(STGrapheInfoPolice& st, int ePolice) {
    // Zeroing comes first because it would wipe the size word and the defaults below; it also
    // leaves the weight, italic and underline fields at 0.
    std::memset(&st, 0, sizeof(st));
    st.nTaille = sizeof(STGrapheInfoPolice);
    const wchar_t* pszArial = L"Arial";
    // The loop stops before the terminator, which the zeroing has already put in place.
    for (int i = 0; pszArial[i]; ++i) st.stLogFont.lfFaceName[i] = pszArial[i];
    // A negative lfHeight asks GDI for a character height rather than a cell height: 15 units for
    // the title and axes fonts, 11 for the others.
    st.stLogFont.lfHeight = (ePolice == GRF_POLICE_TITRE || ePolice == GRF_POLICE_AXES) ? -15 : -11;
    st.stLogFont.lfCharSet = static_cast<uint8_t>(STR_nGetCurrentChangeCharset());
    st.clCouleur = CCouleur(0);
}

// Serves both the main and the secondary axes. Fields not set here stay 0, so the bounds start
// undefined and the steps automatic.
void CParamGraphe::s_InitAxes(STGrapheInfoAxes& st) {
    std::memset(&st, 0, sizeof(st));
    st.nTaille = sizeof(STGrapheInfoAxes);
    st.bPasXAuto = 1;
    st.bPasYAuto = 1;
    st.bQuadrillageHorizontal = 1;
    st.n96 = 1;
    st.bPasZAuto = 1;
    st.bGraduationsXVisibles = 1;
    st.bGraduationsYVisibles = 1;
}

// What is not listed stays 0 from the zeroing: for instance the legend position is 0, no legend,
// while the title is placed at the top.
void CParamGraphe::s_InitDivers(STGrapheInfoDivers& st) {
    std::memset(&st, 0, sizeof(st));
    st.nTaille = sizeof(STGrapheInfoDivers);
    st.eType = 2;
    st.ePosTitre = 3;
    st.bHorizontalCategorie = 1;
    st.bHorizontalVersDroite = 1;
    st.bVerticalVersHaut = 1;
    st.n36 = 2;
    st.bBulles = 1;
    st.nEspacement = 10;
    st.nTaillePt = 4;
    st.bReliePoints = 1;
    for (int i = 0; i < GRF_NB_COULEURS_ELEMENT; ++i) st.aclCouleurs[i] = CCouleur(Graphe::ms_tabCouleursDefaut[i]);
    st.bTraitPlein = 1;
    st.bPersistance = 1;
    st.nOpaciteDefaut = 255;
    st.nEspaceSliderH = 5;
    st.nEspaceSliderV = 5;
    st.n184 = -1;
    st.bCarreLegendeClair = 1;
    st.bMargeInterne = 1;
    st.bDegradeCarreLegende = 1;
    st.ePalette = 1;
    st.bLegendeAutoTaille = 1;
    st.bLegendeArrondie = 1;
    st.bLissageAvance = 1;
    st.cl280 = CCouleur(0xC0C0C0);
    st.d288 = 335;
    st.d304 = 40;
    for (int i = 0; i < GRF_NB_COULEURS_WATERFALL; ++i) st.aclWaterfall[i] = CCouleur(COULEURS_WATERFALL_DEFAUT[i]);
    st.cl340 = CCouleur(COULEUR_INDEFINIE);
    st.nNbNiveauTemps = 3;
    st.n368 = 6;
}

void CParamGraphe::s_Init3D(STGrapheInfo3D& st) {
    std::memset(&st, 0, sizeof(st));
    st.nTaille = sizeof(STGrapheInfo3D);
    st.dAngleVue1 = -0.349;
    st.dAngleVue2 = 1.89;
    st.n32 = 1;
    st.n36 = 70;
    st.f40 = 1.28f;
    st.f44 = 0.8f;
    st.n48 = 15;
    for (auto& cl : st.acl56) cl = CCouleur(0xD0D0D0);
}

// The blocks have no initialisers of their own in the class, so each must be filled here before
// use.
CParamGraphe::CParamGraphe() {
    for (int i = 0; i < GRF_NB_POLICES; ++i) s_InitPolice(astPolices[i], i);
    s_InitAxes(stAxes);
    s_InitDivers(stDivers);
    s_Init3D(st3D);
    s_InitAxes(stAxesSecondaire);
    for (const auto& st : TEXTES_DEFAUT) m_asTextes[st.nTexte].Set(st.pszDefaut);
}

CParamGraphe::~CParamGraphe() {
    if (m_piSupport) m_piSupport->dwReleaseSupport();
}

CParamGraphe& CParamGraphe::operator=(const CParamGraphe& cl) {
    // Needed for correctness, not only speed: without it, assigning a set to itself would empty
    // the explosion array before reading it.
    if (this == &cl) return *this;
    eDestination = cl.eDestination;
    // Goes through the setter so that this set takes its own reference; copying the pointer alone
    // would lead to one release too many.
    SetSupportDessin(cl.m_piSupport);
    sFichierDestination = cl.sFichierDestination;
    stRectDestination = cl.stRectDestination;
    n8Octets = cl.n8Octets;
    dFacteurZoomX = cl.dFacteurZoomX;
    dFacteurZoomY = cl.dFacteurZoomY;
    sRacineSunburst = cl.sRacineSunburst;
    bSunburstInteractif = cl.bSunburstInteractif;
    eSunburstOrientationTexte = cl.eSunburstOrientationTexte;
    nSunburstNiveauMax = cl.nSunburstNiveauMax;
    eSunburstComplement = cl.eSunburstComplement;
    for (int i = 0; i < GRF_NB_TEXTES; ++i) m_asTextes[i] = cl.m_asTextes[i];
    // A byte copy of all five fonts, valid as long as the block stays trivially copyable.
    std::memcpy(astPolices, cl.astPolices, sizeof(astPolices));
    stAxes = cl.stAxes;
    stDivers = cl.stDivers;
    // The 3D block but the view: offsets 8 to 31 and the floats at 40, 44.
    STGrapheInfo3D st = cl.st3D;
    // The target's own view values go into the copy before it replaces the block, so the other 3D
    // fields come from the source.
    st.d8 = st3D.d8;
    st.dAngleVue1 = st3D.dAngleVue1;
    st.dAngleVue2 = st3D.dAngleVue2;
    st.f40 = st3D.f40;
    st.f44 = st3D.f44;
    st3D = st;
    std::memcpy(adVue3D, cl.adVue3D, sizeof(adVue3D));
    stAxesSecondaire = cl.stAxesSecondaire;
    m_tabExcentrage.SupprimeToutEtLibere();
    if (cl.m_tabExcentrage.nGetNbElement() > 0) {
        m_tabExcentrage.xAlloueMemoire(cl.m_tabExcentrage.nGetNbElement());
        // Appended in source order, so each explosion keeps its slot index.
        for (int i = 0; i < cl.m_tabExcentrage.nGetNbElement(); ++i) m_tabExcentrage.xAjoute(cl.m_tabExcentrage[i]);
    }
    std::memcpy(anComplements, cl.anComplements, sizeof(anComplements));
    sFils = cl.sFils;
    clCouleursAltitude = cl.clCouleursAltitude;
    clLibellesGraduation = cl.clLibellesGraduation;
    m_eDebutTemps = cl.m_eDebutTemps;
    m_eFinTemps = cl.m_eFinTemps;
    m_clDebutDateHeure = cl.m_clDebutDateHeure;
    m_clDebutDuree = cl.m_clDebutDuree;
    m_clFinDateHeure = cl.m_clFinDateHeure;
    m_clFinDuree = cl.m_clFinDuree;
    bEchantillonnage = cl.bEchantillonnage;
    // Bubble sizes and the pen rendering flag.
    // The 3D pie's options.
    bAvertissementSecteur3D = cl.bAvertissementSecteur3D;
    nPourcentageChanfrein3D = cl.nPourcentageChanfrein3D;
    bMiseAEchelle3D = cl.bMiseAEchelle3D;
    nPourcentageTailleBulle = cl.nPourcentageTailleBulle;
    eModeTailleBulle = cl.eModeTailleBulle;
    nRenduStylo = cl.nRenduStylo;
    // The direction of the gradient fill.
    bDegradeGaucheDroite = cl.bDegradeGaucheDroite;
    // The line cap of the multi-level pie's pens.
    eTerminaisonTrait = cl.eTerminaisonTrait;
    return *this;
}

const wchar_t* CParamGraphe::pszGetTexte(int eTexte) const {
    if (eTexte < 0 || eTexte >= GRF_NB_TEXTES) return nullptr;
    return m_asTextes[eTexte].pszGet();
}

bool CParamGraphe::bSetTexte(int eTexte, const wchar_t* pszTexte) {
    if (eTexte < 0 || eTexte >= GRF_NB_TEXTES) return false;
    m_asTextes[eTexte].Set(pszTexte);
    return true;
}

void CParamGraphe::SetMasque(int eTypeMasque, const wchar_t* pszMasque) {
    // Indexed by mask kind, so the order must follow eTypeMasque; kind 3, date-time, gives text
    // 15. The range test below must change with the table.
    static constexpr int TEXTES[] = {GRF_TEXTE_MASQUE_VALEURS, GRF_TEXTE_MASQUE_ABSCISSES, GRF_TEXTE_MASQUE_ORDONNEES,
                                     GRF_TEXTE_MASQUE_DATEHEURE};
    if (eTypeMasque < 0 || eTypeMasque > 3) return;
    m_asTextes[TEXTES[eTypeMasque]].Set(pszMasque);
}

// Shared by the setter and the getter so that both reach the same text; -1 tells them to do
// nothing.
int CParamGraphe::s_nTexteFormatBulle(int eOptionBulle) {
    switch (eOptionBulle) {
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    case 4: return 6;
    case 5: return 11;
    case 6: return 13;
    case 14: return 14;
    default: return -1;
    }
}

void CParamGraphe::SetFormatBulle(int eOptionBulle, const wchar_t* pszFormat) {
    int n = s_nTexteFormatBulle(eOptionBulle);
    if (n >= 0) m_asTextes[n].Set(pszFormat);
}

const wchar_t* CParamGraphe::pszGetFormatBulle(int eOptionBulle) const {
    int n = s_nTexteFormatBulle(eOptionBulle);
    return n >= 0 ? m_asTextes[n].pszGet() : nullptr;
}

bool CParamGraphe::SetExcentrage(int nSecteur, int nValeur) {
    int64_t i = nIndice(nSecteur);
    if (i < 0) return true;
    // Tested while still 64 bits wide: slice 1073741824 gives 2147483648, which would not fit the
    // int used below.
    if (!bIndiceDansBorne(i)) return false;
    // The range test comes before std::abs, which is undefined for the smallest int. A value of
    // -30 is stored as 30, and -150 as 100.
    const int nStocke = (nValeur < -99 || nValeur > 99) ? EXCENTRAGE_MAX : std::abs(nValeur);
    // Extended with zeros up to the index (std::bad_alloc when memory runs out).
    m_tabExcentrage.xEtend(static_cast<int>(i), nStocke, 0);
    return true;
}

int CParamGraphe::nGetExcentrage(int nSecteur) const {
    int64_t i = nIndice(nSecteur);
    if (i >= 0 && i < m_tabExcentrage.nGetNbElement()) {
        int n = m_tabExcentrage[static_cast<int>(i)];
        // A stored 0 is indistinguishable from a gap filled by extension, so setting a slice to 0
        // gives it the default explosion. With slice 3 set to 20, slot 6 holds 20 and slots 0 to 5
        // not set otherwise fall back to the default.
        if (n != 0) return n;
    }
    return stDivers.nExcentrageDefaut == -1 ? 0 : stDivers.nExcentrageDefaut;
}

void CParamGraphe::SetAngle(double dDegres) {
    // Not finite: the angle stays as it was (the loop would never end).
    if (!std::isfinite(dDegres)) return;
    // The exact remainder first: adding 360 while negative would loop for
    // long on a large angle, and the sum lose its precision.
    dDegres = std::fmod(dDegres, 360);
    if (dDegres < 0) dDegres += 360;
    // The second remainder matters for a tiny negative angle, whose sum with 360 rounds to exactly
    // 360 and must become 0. For example -90 becomes 270 and is stored as about 4.712.
    stDivers.dAngle = std::fmod(dDegres, 360) * PARAM_PI / 180;
}

void CParamGraphe::SetSupportDessin(ISupportDessinGraphe* piSupport) {
    if (piSupport == m_piSupport) return;
    // The new reference is taken before the old one is released, so the new support stays alive
    // even if the old one held the last other reference to it.
    if (piSupport) piSupport->AddRefSupport();
    if (m_piSupport) m_piSupport->dwReleaseSupport();
    m_piSupport = piSupport;
}

void CParamGraphe::SetOrigineXTemporelle(const CDateTime& clDebut, const CDateTime& clFin) {
    m_eDebutTemps = m_eFinTemps = GRF_BORNE_TEMPS_DATEHEURE;
    m_clDebutDateHeure = clDebut;
    m_clFinDateHeure = clFin;
}

void CParamGraphe::SetOrigineXTemporelle(const CDureeBase& clDebut, const CDureeBase& clFin) {
    m_eDebutTemps = m_eFinTemps = GRF_BORNE_TEMPS_DUREE;
    m_clDebutDuree = clDebut;
    m_clFinDuree = clFin;
}

// Sets the start only: the end keeps its kind and value, so a date-time start can stand beside a
// duration end.
void CParamGraphe::SetOrigineXTemporelle(const CDateTime& clDebut) {
    m_eDebutTemps = GRF_BORNE_TEMPS_DATEHEURE;
    m_clDebutDateHeure = clDebut;
}

void CParamGraphe::SetOrigineXTemporelle(const CDureeBase& clDebut) {
    m_eDebutTemps = GRF_BORNE_TEMPS_DUREE;
    m_clDebutDuree = clDebut;
}

// Returns false and leaves the output untouched when the start is absent or a duration. A null
// pointer just tests the kind.
bool CParamGraphe::bGetOrigineXMinTemporelle(CDateTime* pcl) const {
    if (m_eDebutTemps != GRF_BORNE_TEMPS_DATEHEURE) return false;
    if (pcl) *pcl = m_clDebutDateHeure;
    return true;
}

bool CParamGraphe::bGetOrigineXMinTemporelle(CDureeBase* pcl) const {
    if (m_eDebutTemps != GRF_BORNE_TEMPS_DUREE) return false;
    if (pcl) *pcl = m_clDebutDuree;
    return true;
}

bool CParamGraphe::bGetOrigineXMaxTemporelle(CDateTime* pcl) const {
    if (m_eFinTemps != GRF_BORNE_TEMPS_DATEHEURE) return false;
    if (pcl) *pcl = m_clFinDateHeure;
    return true;
}

bool CParamGraphe::bGetOrigineXMaxTemporelle(CDureeBase* pcl) const {
    if (m_eFinTemps != GRF_BORNE_TEMPS_DUREE) return false;
    if (pcl) *pcl = m_clFinDuree;
    return true;
}
