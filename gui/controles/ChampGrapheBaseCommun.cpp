/*
 * Binds one chart object to an image control and carries its settings both ways. _DoInitGraphe
 * obtains the factory through the gate, creates the chart, pushes what the control holds and then
 * pulls back what the chart settled on. From then on, block setters pull, change one field and
 * push, while getters pull before answering. Each block pointer leads either to the embedded block
 * or to one lent by the chart, so code must go through the pointer and ask again after the chart
 * may have changed. _Libere reverses the binding, and has to save the lent blocks while the chart
 * is still there.
 */
#include "gui/controles/ChampGrapheBaseCommun.h"

#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/platform/WinGDI.h"

namespace {

// Default labels masks of the time scale, finest level first (texts 16-22).
const wchar_t* const gtabMasqueEchelleTemporelle[7] = {L"CCC", L"SS", L"mm", L"HHh", L"JJ", L"MMMM", L"AAAA"};
// Slots of m_tabTexte. The masks in slots 7 and 8 each have a flag in m_tabComplement; the one in
// slot 9 has none.
constexpr int TEXTE_MASQUE_VALEUR = 7;
constexpr int TEXTE_MASQUE_POURCENTAGE = 8;
constexpr int TEXTE_MASQUE_GRADUATIONS = 9;
// Slots of m_tabComplement telling whether the matching mask is in use. They are derived from the
// text: 1 when it is not empty, 0 when it is.
constexpr int COMPLEMENT_VALEUR = 0;
constexpr int COMPLEMENT_POURCENTAGE = 1;

bool bTexteNonVide(const CTString& s) { return s.nTaille() > 0; }

}  // namespace

CChampGrapheBaseCommun::CChampGrapheBaseCommun() {
    // The block pointers start null, and getters dereference them without a test, so they must
    // lead to the embedded blocks from the start.
    ResetStructs();
    _Libere(true);
}

CChampGrapheBaseCommun::~CChampGrapheBaseCommun() {
    _Libere(true);
    __LibereSeriesStockees();
}

// ---- Binding ----

void CChampGrapheBaseCommun::ResetStructs() {
    // Only the pointers move: the contents of the embedded blocks stay as they are, so values
    // saved from a chart survive this call.
    for (int i = 0; i < kvgraphe::NB_POLICES; ++i) m_tabPolice[i] = &m_tabPoliceEmbarquee[i];
    m_pstAxes = &m_stAxes;
    m_pstDivers = &m_stDivers;
    m_pst3D = &m_st3D;
}

// Renews the loan of one font block and answers the block to use. The index is not checked here;
// pstGetPolice does that for outside callers.
STGrapheInfoPolice* CChampGrapheBaseCommun::_pstReprendPolice(int i) {
    STGrapheInfoPolice* pstEmbarque = &m_tabPoliceEmbarquee[i];
    // An embedded block is answered without asking the chart, so this method can renew or end a
    // loan but never begins one.
    if (m_tabPolice[i] == pstEmbarque) return pstEmbarque;
    // The request carries the embedded block (its size word): the lent
    // pointer may point into a chart object that is gone.
    void* p = pstEmbarque;
    // p is tested after the call because the chart may have replaced it. No chart, a refusal or a
    // null pointer all lead back to the embedded block.
    m_tabPolice[i] = m_pclGraphe && m_pclGraphe->bGetPolice(i, &p) && p ? static_cast<STGrapheInfoPolice*>(p) : pstEmbarque;
    return m_tabPolice[i];
}

// Null for an index outside 0 to NB_POLICES - 1. The pointer should not be kept across a change of
// chart, since a lent block goes with its owner.
STGrapheInfoPolice* CChampGrapheBaseCommun::pstGetPolice(int i) {
    return (i >= 0 && i < kvgraphe::NB_POLICES) ? _pstReprendPolice(i) : nullptr;
}

void CChampGrapheBaseCommun::_ReprendBlocsPretes() {
    for (int i = 0; i < kvgraphe::NB_POLICES; ++i) _pstReprendPolice(i);
    // With no chart bound, the pull answers false before touching the pointer, so the assignment
    // here is what ends the loan in that case.
    if (m_pstAxes != &m_stAxes && !__bSynchroAxes(1)) m_pstAxes = &m_stAxes;
    // bStyle stays false so that _vRechargeStyleSynchroDivers is not called: this path also runs
    // from the destructor, through _Libere, when the derived object no longer exists and a pure
    // hook cannot be called.
    if (m_pstDivers != &m_stDivers && !bSynchroDivers(1, false)) m_pstDivers = &m_stDivers;
    if (m_pst3D != &m_st3D && !__bSynchro3D(1)) m_pst3D = &m_st3D;
}

void CChampGrapheBaseCommun::_RecopieBlocsPretes() {
    // Must run while m_pclGraphe is still set. If the chart refuses a block here, the pointer
    // returns to the embedded one and that block keeps its earlier contents.
    _ReprendBlocsPretes();
    for (int i = 0; i < kvgraphe::NB_POLICES; ++i)
        if (m_tabPolice[i] && m_tabPolice[i] != &m_tabPoliceEmbarquee[i]) m_tabPoliceEmbarquee[i] = *m_tabPolice[i];
    // The comparison skips a block that is already embedded; a lent one is copied whole over the
    // embedded one.
    if (m_pstAxes && m_pstAxes != &m_stAxes) m_stAxes = *m_pstAxes;
    if (m_pstDivers && m_pstDivers != &m_stDivers) m_stDivers = *m_pstDivers;
    if (m_pst3D && m_pst3D != &m_st3D) m_st3D = *m_pst3D;
}

// Obtains the factory once and keeps it until _Libere(true). Each failure simply leaves m_pclGrf
// null, and the error object is local, so callers must test the field.
void CChampGrapheBaseCommun::_ChargeGrf() {
    if (m_pclGrf) return;
    ILibShop* piBoutique = _vpiGetILibShop();
    if (!piBoutique) return;
    _CXErrorModule<1> clErreur;
    auto* piGate = static_cast<IGrfGate*>(
        piBoutique->pQueryProxy(kvgraphe::NUM_PROXY_GATE, kvgraphe::NUM_MODULE, kvgraphe::NOM_GATE, &clErreur));
    if (!piGate) return;
    m_pclGrf = _vbModeEdition() ? piGate->piGetGrfEdition(piBoutique) : piGate->piGetGrfVM(_vpiGetVM(), &clErreur, 1);
    // The gate serves only to reach the factory and is given back whether or not a factory was
    // obtained.
    piGate->Release();
}

IGraphe* CChampGrapheBaseCommun::_piCreeGraphe() {
    if (!m_pclGrf) return nullptr;
    // The kind is fixed at creation from m_nTypeGraphe, which is why SetTypeGraphe and
    // _DoInitGraphe keep that field in step with the miscellaneous block.
    return m_pclGrf->piCreeGraphe(pszGetNomFen(), m_nTypeGraphe);
}

// Creates or keeps the chart, then aligns the control with it. Can be called repeatedly: a bound
// chart is normally released and created again.
void CChampGrapheBaseCommun::_DoInitGraphe() {
    if (byGetStatut3() & STATUT_SANS_INIT_GRAPHE) return;
    // A bound chart is kept only when m_bDetruite is set. With the flag at 0 it is released and
    // rebuilt below; with no chart, _Libere(false) has nothing to do. Texts and factory survive in
    // either case.
    if (!(m_bDetruite && m_pclGraphe)) _Libere(false);
    _ChargeGrf();
    if (m_pclGrf && !m_pclGraphe) {
        m_pclGraphe = _piCreeGraphe();
        if (m_pclGraphe) {
            // Loaded content is pushed whole. Otherwise only text 0 goes out, so the chart keeps
            // its own values for the rest and the pull below brings them to the control.
            if (m_bContenuCharge)
                _bSynchro(0);
            else
                _bSynchroTexte(0, 0);
        }
    }
    // Runs for a new chart and for a kept one. Without a chart it answers false and the embedded
    // values stand.
    _bSynchro(1);
    // Read after the pull, which refreshes the flags. A flag at 0 empties the mask in the
    // control's copy only; nothing is pushed.
    if (!m_tabComplement[COMPLEMENT_POURCENTAGE]) m_tabTexte[TEXTE_MASQUE_POURCENTAGE].Set(L"");
    if (!m_tabComplement[COMPLEMENT_VALEUR]) m_tabTexte[TEXTE_MASQUE_VALEUR].Set(L"");
    if (m_bContenuCharge) {
        // These mirrors follow the block only for loaded content; otherwise they keep the values
        // they had before the call.
        m_nTypeGraphe = m_pstDivers->eTypeGraphe;
        m_nProfondeur = m_pstDivers->nProfondeur;
    }
    // The flag counts for one call: unless SetDetruite(true) is called again, the next
    // initialisation rebuilds the chart.
    m_bDetruite = 0;
    _vPostInitGraphe();
}

// With false, gives up only the chart, so that another can be created from the same texts, blocks
// and factory. With true, also drops the series, the texts and the factory.
void CChampGrapheBaseCommun::_Libere(bool bTout) {
    // Done while the chart is still bound, before the branch that gives it back.
    if (bTout) __LibereSeries();
    if (m_pclGraphe) {
        // The blocks lent by the chart go with it: their last contents are
        // kept in the embedded blocks, which the control points at again.
        _RecopieBlocsPretes();
        IGraphe* pi = m_pclGraphe;
        // Cleared before the release, so code reached from it sees no bound chart, but after the
        // blocks were saved, since that step still asks the chart.
        m_pclGraphe = nullptr;
        ResetStructs();
        // An attached chart was not made by this factory, so only its reference is given back; a
        // created one returns to the factory that made it.
        if (m_bGrapheAttache)
            pi->dwReleaseGrf();
        else if (m_pclGrf)
            m_pclGrf->LibereGraphe(pi);
        m_bGrapheAttache = false;
    }
    if (!bTout) return;
    for (CTString& s : m_tabTexte) s.Set(L"");
    ResetStructs();
    // The factory goes last because LibereGraphe above needs it.
    if (m_pclGrf) {
        IGrf* pi = m_pclGrf;
        m_pclGrf = nullptr;
        pi->dwReleaseGrf();
    }
}

void CChampGrapheBaseCommun::_InitMasqueEchelleTemporelleDefaut() {
    // Fills texts 16 to 22: i = 0 puts CCC in text 16 and i = 6 puts AAAA in text 22. The chart is
    // not told; a later push carries them.
    for (int i = 0; i < 7; ++i) m_tabTexte[16 + i].Set(gtabMasqueEchelleTemporelle[i]);
}

void CChampGrapheBaseCommun::NotificationImport() {
    _InitMasqueEchelleTemporelleDefaut();
    // Makes the next _DoInitGraphe push all the content to a new chart instead of text 0 alone.
    m_bContenuCharge = 1;
}

// ---- Synchronisation ----

bool CChampGrapheBaseCommun::_bSynchroTexte(int i, int nSens) {
    // False for no chart or a bad index, leaving the text untouched.
    if (!m_pclGraphe || i < 0 || i >= kvgraphe::NB_TEXTES) return false;
    if (nSens == 1) {
        const wchar_t* psz = m_pclGraphe->pcszGetTexte(i);
        // A null answer keeps the control's earlier text, unlike an empty string, which replaces
        // it.
        if (!psz) return false;
        m_tabTexte[i].Set(psz);
        return true;
    }
    return m_pclGraphe->bSetTexte(i, m_tabTexte[i].pszGet());
}

bool CChampGrapheBaseCommun::__bSynchroAxes(int nSens) {
    if (!m_pclGraphe) return false;
    if (nSens == 1) {
        // The request must carry the embedded block, never one lent earlier, whose owner may have
        // been replaced. The chart may then put its own block in p.
        m_pstAxes = &m_stAxes;
        void* p = m_pstAxes;
        if (!m_pclGraphe->bGetAxes(&p) || !p) {
            // A failed pull still leaves a usable pointer, which lets callers ignore the answer
            // and go on with the embedded block.
            m_pstAxes = &m_stAxes;
            return false;
        }
        m_pstAxes = static_cast<STGrapheInfoAxes*>(p);
        return true;
    }
    // Pushes the block pointed at, which may be the one the chart itself lent.
    return m_pclGraphe->bSetAxes(m_pstAxes);
}

// Same exchange as the axes block, with two hooks added. bStyle matters only for a pull; a push
// ignores it.
bool CChampGrapheBaseCommun::bSynchroDivers(int nSens, bool bStyle) {
    if (!m_pclGraphe) return false;
    if (nSens == 1) {
        m_pstDivers = &m_stDivers;
        void* p = m_pstDivers;
        if (!m_pclGraphe->bGetDivers(&p) || !p) {
            m_pstDivers = &m_stDivers;
            return false;
        }
        m_pstDivers = static_cast<STGrapheInfoDivers*>(p);
        // Called once m_pstDivers is set, so the hook finds the pulled block in place.
        if (bStyle) _vRechargeStyleSynchroDivers();
        return true;
    }
    // The palette goes to the chart before the block does.
    _vSynchroPaletteVersGraphe();
    return m_pclGraphe->bSetDivers(m_pstDivers);
}

bool CChampGrapheBaseCommun::__bSynchro3D(int nSens) {
    if (!m_pclGraphe) return false;
    if (nSens == 1) {
        m_pst3D = &m_st3D;
        void* p = m_pst3D;
        if (!m_pclGraphe->bGet3D(&p) || !p) {
            m_pst3D = &m_st3D;
            return false;
        }
        m_pst3D = static_cast<STGrapheInfo3D*>(p);
        return true;
    }
    return m_pclGraphe->bSet3D(m_pst3D);
}

// The flags are exchanged through the control's own array: no pointer is lent, so there is nothing
// to renew.
bool CChampGrapheBaseCommun::__bSynchroComplements(int nSens) {
    if (!m_pclGraphe) return false;
    if (nSens == 1) return m_pclGraphe->bGetEtatComplements(m_tabComplement, kvgraphe::NB_COMPLEMENTS);
    return m_pclGraphe->bSetEtatComplements(m_tabComplement, kvgraphe::NB_COMPLEMENTS);
}

bool CChampGrapheBaseCommun::_bSynchro(int nSens) {
    if (!m_pclGraphe) return false;
    // Pushed from the blocks the chart holds now: one lent before its
    // object was replaced (a drawing of another kind) is asked again.
    if (nSens == 0) _ReprendBlocsPretes();
    bool b = true;
    // The call stands left of && so that it runs even after a failure. If text 3 fails, text 4 and
    // all later steps are still exchanged, and the answer is false at the end.
    for (int i = 0; i < kvgraphe::NB_TEXTES; ++i) b = _bSynchroTexte(i, nSens) && b;
    for (int i = 0; i < kvgraphe::NB_POLICES; ++i) b = _vbSynchroPolice(i, nSens, false) && b;
    b = __bSynchroAxes(nSens) && b;
    b = bSynchroDivers(nSens, true) && b;
    b = __bSynchro3D(nSens) && b;
    b = _bSynchroSeries(nSens) && b;
    b = __bSynchroComplements(nSens) && b;
    return b;
}

// ---- Block changes ----

template <class F>
void CChampGrapheBaseCommun::_ModifieAxes(F f) {
    // Pulling first means the push sends one changed field among current values; otherwise it
    // would overwrite the chart's other axes settings with older ones. Without a chart, the
    // embedded block is changed.
    if (m_pclGraphe) __bSynchroAxes(1);
    f(*m_pstAxes);
    if (m_pclGraphe) __bSynchroAxes(0);
}

template <class F>
void CChampGrapheBaseCommun::_ModifieDivers(F f) {
    // bStyle is false, so changing one setting does not reload the style.
    if (m_pclGraphe) bSynchroDivers(1, false);
    f(*m_pstDivers);
    if (m_pclGraphe) bSynchroDivers(0, false);
}

template <class F>
void CChampGrapheBaseCommun::_Modifie3D(F f) {
    if (m_pclGraphe) __bSynchro3D(1);
    f(*m_pst3D);
    if (m_pclGraphe) __bSynchro3D(0);
}

// True means that there is a block to read, not that the pull succeeded: after a refusal, the
// embedded block is answered.
bool CChampGrapheBaseCommun::_bTireDivers() {
    if (m_pclGraphe) bSynchroDivers(1, false);
    return m_pstDivers != nullptr;
}

bool CChampGrapheBaseCommun::_bTireAxes() {
    if (m_pclGraphe) __bSynchroAxes(1);
    return m_pstAxes != nullptr;
}

bool CChampGrapheBaseCommun::_bTire3D() {
    if (m_pclGraphe) __bSynchro3D(1);
    return m_pst3D != nullptr;
}

// The block name is pasted into the member names: Divers gives _ModifieDivers, _bTireDivers and
// m_pstDivers. One line added to KV_GRAPHE_REGLAGES therefore declares and defines both accessors,
// provided the field exists. Values are cast to the field's type on writing and back on reading.
#define KV_GRAPHE_DEFINIT(bloc, champ, type, set, get)                                                \
    void CChampGrapheBaseCommun::set(type v) {                                                        \
        _Modifie##bloc([v](auto& st) { st.champ = static_cast<decltype(st.champ)>(v); });            \
    }                                                                                                 \
    type CChampGrapheBaseCommun::get() {                                                              \
        _bTire##bloc();                                                                               \
        return static_cast<type>(m_pst##bloc->champ);                                                 \
    }
KV_GRAPHE_REGLAGES(KV_GRAPHE_DEFINIT)
#undef KV_GRAPHE_DEFINIT

// ---- Texts ----

bool CChampGrapheBaseCommun::bSetTexte(int i, const wchar_t* psz) {
    // The answer reports only whether the index is valid; a refused push is not signalled.
    if (i < 0 || i >= kvgraphe::NB_TEXTES) return false;
    m_tabTexte[i].Set(psz ? psz : L"");
    if (m_pclGraphe) _bSynchroTexte(i, 0);
    return true;
}

// Answers from the control's copy, refreshed first when bound. The pointer should be used before
// the next change or pull of the same text.
const wchar_t* CChampGrapheBaseCommun::pcszGetTexte(int i) {
    if (i < 0 || i >= kvgraphe::NB_TEXTES) return L"";
    if (m_pclGraphe) _bSynchroTexte(i, 1);
    return m_tabTexte[i].pszGet();
}

void CChampGrapheBaseCommun::SetMasqueValeur(const wchar_t* psz) {
    m_tabTexte[TEXTE_MASQUE_VALEUR].Set(psz ? psz : L"");
    // The flag follows the text just stored: null or an empty string gives 0, a mask such as 0.00
    // gives 1.
    m_tabComplement[COMPLEMENT_VALEUR] = bTexteNonVide(m_tabTexte[TEXTE_MASQUE_VALEUR]) ? 1 : 0;
    if (m_pclGraphe) {
        _bSynchroTexte(TEXTE_MASQUE_VALEUR, 0);
        // Sends the whole flag array as the control holds it, not just this flag.
        __bSynchroComplements(0);
    }
}

void CChampGrapheBaseCommun::SetMasquePourcentage(const wchar_t* psz) {
    m_tabTexte[TEXTE_MASQUE_POURCENTAGE].Set(psz ? psz : L"");
    m_tabComplement[COMPLEMENT_POURCENTAGE] = bTexteNonVide(m_tabTexte[TEXTE_MASQUE_POURCENTAGE]) ? 1 : 0;
    if (m_pclGraphe) {
        _bSynchroTexte(TEXTE_MASQUE_POURCENTAGE, 0);
        __bSynchroComplements(0);
    }
}

// This getter also writes: it derives the flag again from the pulled text and pushes the flags
// back, so reading the mask can change the chart's state.
const wchar_t* CChampGrapheBaseCommun::pcszGetMasqueValeur() {
    if (m_pclGraphe) _bSynchroTexte(TEXTE_MASQUE_VALEUR, 1);
    m_tabComplement[COMPLEMENT_VALEUR] = bTexteNonVide(m_tabTexte[TEXTE_MASQUE_VALEUR]) ? 1 : 0;
    if (m_pclGraphe) __bSynchroComplements(0);
    return m_tabTexte[TEXTE_MASQUE_VALEUR].pszGet();
}

const wchar_t* CChampGrapheBaseCommun::pcszGetMasquePourcentage() {
    if (m_pclGraphe) _bSynchroTexte(TEXTE_MASQUE_POURCENTAGE, 1);
    m_tabComplement[COMPLEMENT_POURCENTAGE] = bTexteNonVide(m_tabTexte[TEXTE_MASQUE_POURCENTAGE]) ? 1 : 0;
    if (m_pclGraphe) __bSynchroComplements(0);
    return m_tabTexte[TEXTE_MASQUE_POURCENTAGE].pszGet();
}

void CChampGrapheBaseCommun::SetMasqueGraduations(const wchar_t* psz) {
    m_tabTexte[TEXTE_MASQUE_GRADUATIONS].Set(psz ? psz : L"");
    // No flag goes with this mask, so the text alone is pushed.
    if (m_pclGraphe) _bSynchroTexte(TEXTE_MASQUE_GRADUATIONS, 0);
}

const wchar_t* CChampGrapheBaseCommun::pcszGetMasqueGraduations() {
    if (m_pclGraphe) _bSynchroTexte(TEXTE_MASQUE_GRADUATIONS, 1);
    return m_tabTexte[TEXTE_MASQUE_GRADUATIONS].pszGet();
}

// ---- Complements ----

void CChampGrapheBaseCommun::SetComplement(int e, bool b) {
    // An index outside the array is ignored by the setter and reads as false in the getter.
    if (e < 0 || e >= kvgraphe::NB_COMPLEMENTS) return;
    m_tabComplement[e] = b ? 1 : 0;
    if (m_pclGraphe) __bSynchroComplements(0);
}

bool CChampGrapheBaseCommun::bGetComplement(int e) {
    if (e < 0 || e >= kvgraphe::NB_COMPLEMENTS) return false;
    if (m_pclGraphe) __bSynchroComplements(1);
    return m_tabComplement[e] != 0;
}

// ---- Axes ----

#define KV_AXES_SET(NOM) \
    void CChampGrapheBaseCommun::NOM(double d) { _ModifieAxes([d](STGrapheInfoAxes& st) { st.NOM(d); }); }
// Control and block use the same accessor names, so dGetPasX of the control answers dGetPasX of
// the block pointed at.
#define KV_AXES_GET(NOM)                       \
    double CChampGrapheBaseCommun::NOM() {     \
        if (m_pclGraphe) __bSynchroAxes(1);    \
        return m_pstAxes->NOM();               \
    }
KV_AXES_SET(SetPasX)
KV_AXES_SET(SetPasY)
KV_AXES_SET(SetPasZ)
KV_AXES_SET(SetOrigineXMin)
KV_AXES_SET(SetOrigineXMax)
KV_AXES_SET(SetOrigineYMin)
KV_AXES_SET(SetOrigineYMax)
KV_AXES_SET(SetOrigineZMin)
KV_AXES_SET(SetOrigineZMax)
KV_AXES_GET(dGetPasX)
KV_AXES_GET(dGetPasY)
KV_AXES_GET(dGetPasZ)
KV_AXES_GET(dGetOrigineXMin)
KV_AXES_GET(dGetOrigineXMax)
KV_AXES_GET(dGetOrigineYMin)
KV_AXES_GET(dGetOrigineYMax)
KV_AXES_GET(dGetOrigineZMin)
KV_AXES_GET(dGetOrigineZMax)
#undef KV_AXES_SET
#undef KV_AXES_GET

// ---- Miscellaneous ----

void CChampGrapheBaseCommun::SetTypeGraphe(int n) {
    _ModifieDivers([n](STGrapheInfoDivers& st) { st.eTypeGraphe = n; });
    // Mirrored for _piCreeGraphe, which needs the kind before there is a chart to ask.
    m_nTypeGraphe = m_pstDivers->eTypeGraphe;
}

int CChampGrapheBaseCommun::eGetTypeGraphe() {
    _bTireDivers();
    return m_pstDivers->eTypeGraphe;
}

void CChampGrapheBaseCommun::SetProfondeur(int n) {
    _ModifieDivers([n](STGrapheInfoDivers& st) { st.nProfondeur = n; });
    m_nProfondeur = m_pstDivers->nProfondeur;
}

int CChampGrapheBaseCommun::nGetProfondeur() {
    _bTireDivers();
    return m_pstDivers->nProfondeur;
}

void CChampGrapheBaseCommun::SetAxeXHorizontal(bool b) {
    _ModifieDivers([b](STGrapheInfoDivers& st) { st.bAxeXHorizontal = b ? 1 : 0; });
}

bool CChampGrapheBaseCommun::bGetAxeXHorizontal() {
    _bTireDivers();
    return m_pstDivers->bAxeXHorizontal != 0;
}

void CChampGrapheBaseCommun::SetAxeHDroite(bool b) {
    _ModifieDivers([b](STGrapheInfoDivers& st) { st.bAxeHDroite = b ? 1 : 0; });
}

void CChampGrapheBaseCommun::SetAxeVHaut(bool b) {
    _ModifieDivers([b](STGrapheInfoDivers& st) { st.bAxeVHaut = b ? 1 : 0; });
}

void CChampGrapheBaseCommun::SetPositionnementManuel(bool b) {
    _ModifieDivers([b](STGrapheInfoDivers& st) { st.bPositionnementManuel = b ? 1 : 0; });
}

void CChampGrapheBaseCommun::SetMenu(bool b) {
    _ModifieDivers([b](STGrapheInfoDivers& st) { st.nMenu = b ? 1 : 0; });
}

bool CChampGrapheBaseCommun::bGetMenu() {
    _bTireDivers();
    return m_pstDivers->nMenu == 1;
}

bool CChampGrapheBaseCommun::bGetPositionnementManuel() {
    _bTireDivers();
    return m_pstDivers->bPositionnementManuel != 0;
}

namespace {

// Returns a reference so that one selection serves both reading and writing. Any value other than
// top, left or bottom selects the right side.
int32_t& nCote(STGrapheInfoDivers& st, CChampGrapheBaseCommun::ECoteGraphe e, bool bTitre) {
    switch (e) {
        case CChampGrapheBaseCommun::COTE_TOP: return bTitre ? st.nTopTitre : st.nTopLegende;
        case CChampGrapheBaseCommun::COTE_LEFT: return bTitre ? st.nLeftTitre : st.nLeftLegende;
        case CChampGrapheBaseCommun::COTE_BOTTOM: return bTitre ? st.nBottomTitre : st.nBottomLegende;
        default: return bTitre ? st.nRightTitre : st.nRightLegende;
    }
}

int32_t& nMarge(STGrapheInfoDivers& st, CChampGrapheBaseCommun::ECoteGraphe e) {
    switch (e) {
        case CChampGrapheBaseCommun::COTE_TOP: return st.nMargeHaut;
        case CChampGrapheBaseCommun::COTE_LEFT: return st.nMargeGauche;
        case CChampGrapheBaseCommun::COTE_BOTTOM: return st.nMargeBas;
        default: return st.nMargeDroite;
    }
}

// Same side selection for a rectangle read from the chart.
int32_t nCoteRect(const tagRECT& r, CChampGrapheBaseCommun::ECoteGraphe e) {
    switch (e) {
        case CChampGrapheBaseCommun::COTE_TOP: return r.top;
        case CChampGrapheBaseCommun::COTE_LEFT: return r.left;
        case CChampGrapheBaseCommun::COTE_BOTTOM: return r.bottom;
        default: return r.right;
    }
}

}  // namespace

void CChampGrapheBaseCommun::SetTitre(ECoteGraphe e, int n) {
    // Converted before the change begins, so the block holds chart units.
    const int32_t v = nConvertAPIVersGRF(n);
    _ModifieDivers([e, v](STGrapheInfoDivers& st) { nCote(st, e, true) = v; });
}

int CChampGrapheBaseCommun::nGetTitre(ECoteGraphe e) {
    _bTireDivers();
    // Without manual positioning the stored side is not the answer: the rectangle the chart gives
    // is read instead, or 0 with no chart.
    if (!m_pstDivers->bPositionnementManuel) {
        if (!m_pclGraphe) return 0;
        tagRECT r{};
        GetRectTitreApi(&r);
        return nCoteRect(r, e);
    }
    return nConvertGRFVersAPI(nCote(*m_pstDivers, e, true));
}

void CChampGrapheBaseCommun::SetLegende(ECoteGraphe e, int n) {
    const int32_t v = nConvertAPIVersGRF(n);
    _ModifieDivers([e, v](STGrapheInfoDivers& st) { nCote(st, e, false) = v; });
}

int CChampGrapheBaseCommun::nGetLegende(ECoteGraphe e) {
    _bTireDivers();
    if (!m_pstDivers->bPositionnementManuel) {
        if (!m_pclGraphe) return 0;
        tagRECT r{};
        GetRectLegende(&r);
        return nCoteRect(r, e);
    }
    return nConvertGRFVersAPI(nCote(*m_pstDivers, e, false));
}

void CChampGrapheBaseCommun::SetMarge(ECoteGraphe e, int n) {
    const int32_t v = nConvertAPIVersGRF(n);
    _ModifieDivers([e, v](STGrapheInfoDivers& st) { nMarge(st, e) = v; });
}

int CChampGrapheBaseCommun::nGetMarge(ECoteGraphe e) {
    _bTireDivers();
    // Margins are answered from the block whether or not positioning is manual.
    return nConvertGRFVersAPI(nMarge(*m_pstDivers, e));
}

void CChampGrapheBaseCommun::SetCouleurElement(int e, uint32_t cl) { _SetCouleurElement(e, cl, 1); }

// With nSynchro at 0, only the block pointed at is written, with no pull or push, so a caller can
// set several colours and synchronise once.
void CChampGrapheBaseCommun::_SetCouleurElement(int e, uint32_t cl, int nSynchro) {
    if (nSynchro && m_pclGraphe) bSynchroDivers(1, false);
    m_pstDivers->bSetCouleurElement(e, cl);
    if (nSynchro && m_pclGraphe) bSynchroDivers(0, false);
}

uint32_t CChampGrapheBaseCommun::clGetCouleurElement(int e) {
    _bTireDivers();
    return m_pstDivers->clGetCouleurElement(e);
}

// ---- 3D ----

void CChampGrapheBaseCommun::Set3DXTypeAnimation(int n) {
    _Modifie3D([n](STGrapheInfo3D& st) { st.n3DXTypeAnimation = n; });
}

int CChampGrapheBaseCommun::nGet3DXTypeAnimation() {
    if (m_pclGraphe) __bSynchro3D(1);
    return m_pst3D->n3DXTypeAnimation;
}

// ---- Style and zoom ----

void CChampGrapheBaseCommun::SetStyle() {
    if (!m_pclGraphe) return;
    for (int i = 0; i < kvgraphe::NB_POLICES; ++i) _vbSynchroPolice(i, 0, true);
    // Colours are pushed after the fonts, through the hook of the concrete control.
    _vSynchroStyleCouleursVersGraphe();
}

void CChampGrapheBaseCommun::GetStyle() {
    if (!m_pclGraphe) return;
    for (int i = 0; i < kvgraphe::NB_POLICES; ++i) _vbSynchroPolice(i, 1, true);
    // True here, so that this pull also reloads the style.
    bSynchroDivers(1, true);
}

void CChampGrapheBaseCommun::_SetZoom(double dMin, double dMax, int eAxe) {
    if (!m_pclGraphe) return;
    // Saved before SetOrigine replaces the bounds; in the other order the ones in force before the
    // zoom would be lost.
    m_pclGraphe->SauveBornesZoom();
    m_pclGraphe->SetOrigine(dMin, dMax, eAxe);
}

bool CChampGrapheBaseCommun::bTypeAvecZoom(int nType) { return m_pclGraphe && m_pclGraphe->bTypeZoomable(nType); }

// ---- Conversions ----

bool CChampGrapheBaseCommun::_bFacteurs(double* pdX, double* pdY) {
    *pdX = *pdY = 1.0;
    // The factors stay at 1.0 until the support gives usable ones; false tells callers to leave
    // their values unconverted.
    if (!m_pclGraphe) return false;
    ISupportDessinGraphe* pi = m_pclGraphe->piGetSupportDessin();
    if (!pi) return false;
    const bool b = pi->vbGetFacteurConversion(1, pdX, pdY);
    // The support is given back as soon as the factors are read, before their validity is tested.
    pi->dwReleaseSupport();
    // Zero is refused because callers divide by these factors. Both are reset, since the call may
    // have written just one.
    if (!b || *pdX == 0 || *pdY == 0) {
        *pdX = *pdY = 1.0;
        return false;
    }
    return true;
}

int CChampGrapheBaseCommun::nConvertAPIVersGRF(int n) {
    double dX, dY;
    if (!_bFacteurs(&dX, &dY)) return n;
    // The cast drops the fraction: with a factor of 1.5, 100 gives 66, and nConvertGRFVersAPI
    // turns 66 into 99, so a round trip can lose a unit.
    return static_cast<int>(n / dX);
}

int CChampGrapheBaseCommun::nConvertGRFVersAPI(int n) {
    double dX, dY;
    if (!_bFacteurs(&dX, &dY)) return n;
    return static_cast<int>(n * dX);
}

// ---- Derived tests ----

bool CChampGrapheBaseCommun::_bGrapheAutoriseMire() {
    const int n = eGetTypeGraphe();
    // Kind 9 depends on the axis setting. Otherwise the listed kinds refuse and the rest accept: 2
    // gives true, 23 false, 41 true.
    if (n == 9) return bGetAxeXHorizontal();
    if (n > 40) return true;
    switch (n) {
        case 0: case 3: case 23: case 25: case 26: case 27: case 28:
        case 33: case 34: case 36: case 37: case 38: case 40: return false;
        default: return true;
    }
}

bool CChampGrapheBaseCommun::bMireActive() { return m_bAvecMire && _bGrapheAutoriseMire(); }

bool CChampGrapheBaseCommun::bMireMultiple() {
    if (!m_bAvecMire || !_bGrapheAutoriseMire() || !_bAxeXHorizontal()) return false;
    // The series are needed for the test below, so an empty list is first filled from the bound
    // chart.
    if (m_tabSerie.empty() && m_pclGraphe) _bSynchroSeries(1);
    for (ISerie* pi : m_tabSerie) {
        if (!pi) continue;
        const int e = pi->eGetTypeSerie();
        // One such series is enough to refuse, whatever the others are.
        if (e == 6 || e == 32) return false;
    }
    const int n = eGetTypeGraphe();
    return (n == 2 || n == 9 || n == 24) && m_bAvecMireMultiple;
}

bool CChampGrapheBaseCommun::_bAxeXHorizontal() {
    if (!_bTireDivers()) return true;
    if (!m_pstDivers->bAxeXHorizontal) return false;
    const int n = m_pstDivers->eTypeGraphe;
    // These kinds count as not horizontal even when the setting is on, so this can differ from
    // bGetAxeXHorizontal, which answers the bare setting.
    return n != 27 && n != 28 && n != 40;
}

bool CChampGrapheBaseCommun::__bAxeXInverse() {
    if (!_bTireDivers()) return false;
    const bool bH = _bAxeXHorizontal();
    // The flag that counts depends on the direction of the X axis. Horizontal with bAxeVHaut at 0
    // gives true; not horizontal with bAxeHDroite at 0 gives false.
    return (bH && !m_pstDivers->bAxeVHaut) || (!bH && m_pstDivers->bAxeHDroite);
}

bool CChampGrapheBaseCommun::__bAxeYInverse() {
    if (!_bTireDivers()) return false;
    const bool bH = _bAxeXHorizontal();
    // The same test with the two flags exchanged: horizontal with bAxeHDroite at 0 gives true.
    return (bH && !m_pstDivers->bAxeHDroite) || (!bH && m_pstDivers->bAxeVHaut);
}

int CChampGrapheBaseCommun::_eGetTypeBulle() {
    // Indexed directly by the chart kind, 0 to 40, so a new kind needs its entry here and a wider
    // bound below. Kind 0 gives 4; -1 and 41 fall back to 3.
    static const int8_t tab[41] = {4, 3, 3, 4, 3, 6, 5, 5, 5, 3, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
                                   3, 3, 4, 3, 4, 4, 3, 3, 4, 4, 4, 11, 3, 3, 3, 4, 14, 3, 3, 3};
    const int n = eGetTypeGraphe();
    return (n >= 0 && n <= 40) ? tab[n] : 3;
}

void CChampGrapheBaseCommun::GetRectGrapheApi(tagRECT* pr) {
    if (!pr) return;
    *pr = tagRECT{};
    // The rectangle was cleared beforehand, so without a chart the caller gets zeros rather than
    // old contents.
    if (m_pclGraphe) m_pclGraphe->GetRectGraphe(pr);
}

void CChampGrapheBaseCommun::GetRectTitreApi(tagRECT* pr) {
    if (!pr) return;
    *pr = tagRECT{};
    if (m_pclGraphe) m_pclGraphe->GetRectTitre(pr);
}

void CChampGrapheBaseCommun::GetRectLegende(tagRECT* pr) {
    if (!pr) return;
    *pr = tagRECT{};
    if (!m_pclGraphe) return;
    m_pclGraphe->GetRectLegende(pr);
    double dX, dY;
    // Without usable factors the rectangle stays as the chart gave it.
    if (!_bFacteurs(&dX, &dY)) return;
    pr->left = static_cast<int32_t>(pr->left / dX);
    pr->right = static_cast<int32_t>(pr->right / dX);
    pr->top = static_cast<int32_t>(pr->top / dY);
    pr->bottom = static_cast<int32_t>(pr->bottom / dY);
}
