/*
 * Gives the control template its two faces, in use or as the definition, from one flag:
 * m_bModeSource decides the type number that dwGetId answers, and the plane and lookup code
 * branches on that number. Records go through the super-control's writer and reader; the two
 * conversion methods add only buffer handling and a second flag that changes the announced type.
 * Plane changes and global declarations run down to the child controls, while questions about size
 * go up to the holding container. The last method steps over a control's formatting record.
 */
#include "gui/controles/ModeleDeChamp.h"

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

// The factory's creation functions of types 42 and 43.
int32_t OBJ_hResCreateInstanceModeleDeChampSource(void** ppObjet) {
    const int32_t hr = CModeleDeChamp::hResCreateInstance(ppObjet);
    if (hr >= 0 && ppObjet && *ppObjet) {
        // A dynamic_cast cannot start from void*, hence the static step through CObjet first; it
        // relies on the creation having stored a CObjet address there.
        auto* pcl = dynamic_cast<CModeleDeChamp*>(static_cast<CObjet*>(*ppObjet));
        if (pcl) pcl->SetModeSource(1);
    }
    return hr;
}
int32_t OBJ_hResCreateInstanceModeleDeChampDest(void** ppObjet) { return CModeleDeChamp::hResCreateInstance(ppObjet); }

CModeleDeChamp::CModeleDeChamp() = default;
CModeleDeChamp::~CModeleDeChamp() = default;

int32_t CModeleDeChamp::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CModeleDeChamp>(ppObjet); }

// Replaced by the template's aggregate where that is linked in.
__attribute__((weak)) void CModeleDeChamp::CreateAgregat() { CSuperChamp::CreateAgregat(); }

int CModeleDeChamp::hResInit() {
    // The qualified call skips the initialisation of the classes in between. Any negative result
    // becomes the one code 0x80004005, still negative once cast to int, and any other result
    // becomes 0.
    if (CFenCommun::hResInit() < 0) return static_cast<int>(0x80004005u);
    return 0;
}

CModeleDeChamp* CModeleDeChamp::spclGetChampSource(CFenPrincipale* pclFenetre) {
    if (!pclFenetre || pclFenetre->nGetNbChamp() != 1) return nullptr;
    CChamp* pcl = pclFenetre->pclGetChamp(0);
    // The number has to be tested before the cast: a template in use also answers
    // vpclCastToModeleDeChamp with itself, so the cast alone would accept type 43.
    if (!pcl || pcl->dwGetId() != ID_SOURCE) return nullptr;
    return pcl->vpclCastToModeleDeChamp();
}

// ---------------------------------------------------------------------------
// Record

void CModeleDeChamp::_vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) {
    CSuperChamp::_vSerialize(clBuffer, clOptions);
}

void CModeleDeChamp::_vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) {
    CSuperChamp::_vDeserialize(clBuffer, clOptions);
}

void CModeleDeChamp::xSaveAsSuperChamp(CKVBuffer& clOut) {
    CKVBuffer clBuffer;
    COptionsSerializeObj clOptions;
    clOptions.nMode = 0;
    // The flag only lives during the writing, whatever happens in it.
    struct CGardeSauve {
        int32_t& b;
        ~CGardeSauve() { b = 0; }
    } clGarde{m_bSauveEnSuperChamp};
    // From here dwGetIdSerial answers 40 while dwGetId keeps answering 42 or 43, so code that asks
    // for the mode during the writing still gets the real one.
    m_bSauveEnSuperChamp = 1;
    _vSerialize(clBuffer, clOptions);
    // Cleared as soon as the writing ends, so the encoding below already sees the normal type; the
    // guard matters when the writer throws.
    m_bSauveEnSuperChamp = 0;
    if (!clBuffer.bEstCode()) clBuffer.__CodeBuffer();
    // The caller's buffer is touched only here: a throw during the writing or encoding leaves its
    // old content in place.
    clOut.SetAll(clBuffer.pbyGetData(), clBuffer.nGetSize());
}

void CModeleDeChamp::xCreateFromSuperChamp(const CKVBuffer& clIn) {
    CKVBuffer clBuffer;
    // Reading moves the position and the input is const, so the work is done on a copy.
    clBuffer.SetAll(clIn.pbyGetData(), clIn.nGetSize());
    if (clBuffer.nGetRemaining() < 4) {
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(clBuffer.nGetSize()), 4u);
    }
    // The type is stepped over without being read: the object's own type still comes from
    // m_bModeSource, whatever number the record carries.
    clBuffer.Seek(4, CKVBuffer::eBUFFER_SEEK_DEBUT);
    COptionsDeserializeObj clOptions;
    clOptions.nMode = 0;
    _vDeserialize(clBuffer, clOptions);
}

// ---------------------------------------------------------------------------
// Planes

void CModeleDeChamp::xGet_PropPlan(CAny* pclResultat, const STProp* pstProp) {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (pclFen && bModeEdition() && dwGetId() != ID_UTILISE) {
        SetCAnyEntier(pclResultat, pclFen->nGetPlanCourant());
        return;
    }
    CChamp::xGet_PropPlan(pclResultat, pstProp);
}

void CModeleDeChamp::xSet_PropPlan(const CAny& clValeur, const STProp* pstProp) {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    // Must stay the same condition as in xGet_PropPlan, otherwise a plane written to the window
    // would be read back from the control, or the reverse.
    if (pclFen && bModeEdition() && dwGetId() != ID_UTILISE) {
        CAny clZero;
        SetCAnyEntier(&clZero, 0);
        SetPlanVisibleSelonParent(clZero);
        pclFen->ChangePlanActif(nGetINTFromCAny(clValeur));
        return;
    }
    CSuperChamp::xSet_PropPlan(clValeur, pstProp);
}

void CModeleDeChamp::onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) {
    if (nPlanAvant == nPlanApres) return;
    CChampConteneurChamp::onChangePlanFenetre(nPlanAvant, nPlanApres, nFlags, ppReserve);
    // The container's handling already passes the change to the children of
    // a template in use, or inside an internal window (when it is in a plane
    // of its own): they hear it once.
    if (bDansUnPlan(PLAN_PROPRE) && (dwGetId() == ID_UTILISE || bDansFenetreInterne(1, nullptr))) return;
    // Children in container order; a list taken first, so a child leaving
    // meanwhile does not shift the walk.
    CTTableauPtr<CChamp> tab;
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (CChamp* pcl = pclGetChamp(i)) tab.xAjoute(pcl);
    for (int i = 0; i < tab.nGetNbElement(); ++i) tab[i]->onChangePlanFenetre(nPlanAvant, nPlanApres, nFlags, ppReserve);
}

// ---------------------------------------------------------------------------
// Codes

bool CModeleDeChamp::vbExecutePCodeDeclGlobaleAvantFen(CXError* pclErreur) {
    // Children go first, so their declarations have run before the template's own. A failing child
    // returns before the flag is set: a later call goes through all the children again and can
    // still run event 0. Only that event is limited to once, not this loop.
    for (int i = 0; i < nGetNbChamp(); ++i) {
        CChamp* pcl = pclGetChamp(i);
        if (pcl && !pcl->vbExecutePCodeDeclGlobaleAvantFen(pclErreur)) return false;
    }
    if (!bInitFaite()) {
        // Set first: the declarations run once even when they re-enter.
        SetInitFaite(1);
        ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(EVE_DECLARATION));
    }
    return true;
}

void CModeleDeChamp::vExecCodeMajVueMVP() { ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(EVE_MAJ_VUE)); }

const int32_t* CModeleDeChamp::pclGetTablePcodeUtilise() {
    // Static, so the returned pointer stays valid after the call. The list is read up to -1,
    // because 0 is itself an event number (EVE_DECLARATION) and cannot mark the end.
    static const int32_t s_tab[] = {0, 14, 15, 16, 17, 42, 43, 234, -1};
    return s_tab;
}

// ---------------------------------------------------------------------------
// Geometry

void CModeleDeChamp::vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) {
    if (m_bModeSource) return;
    CSuperChamp::vReduitDesDimentionsDuCadreEx(clDessin, prc, nOptions);
}

bool CModeleDeChamp::vbAdapteTailleNecesiiteAncrage(int nMode) {
    CConteneurChamp* pcl = pclGetConteneur();
    // Without the test against this, a control that is its own container would call itself without
    // end.
    return pcl && pcl != this && pcl->vbAdapteTailleNecesiiteAncrage(nMode);
}

bool CModeleDeChamp::vbAdapteTailleSelonContenuFils(CChamp* pclChamp, int nCause, STParmChangeTaille* pstParam) {
    CConteneurChamp* pcl = pclGetConteneur();
    return pcl && pcl != this && pcl->vbAdapteTailleSelonContenuFils(pclChamp, nCause, pstParam);
}

// ---------------------------------------------------------------------------
// Formatting record

void CMiseEnFormeChamp::sDeserialiseAVide(CKVBuffer& clBuffer) {
    if (clBuffer.nGetRemaining() < 8) {
        // Read before the seek, since nothing remains once the reader is at the end; the error
        // reports this count against the 8 bytes expected.
        const int nLu = static_cast<int>(clBuffer.nGetRemaining());
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, nLu, 8u);
    }
    uint32_t nInutilise = 0, nTaille = 0;
    clBuffer >> nInutilise;
    // Taken between the two reads because the size counts from its own first byte. For a record at
    // offset 100, nDebut is 104, and a size of 20 puts the end at 124, so 24 bytes in all. With a
    // size of 0 the reader simply stays at 108.
    const size_t nDebut = clBuffer.nGetOffset();
    clBuffer >> nTaille;
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebut), nTaille);
}
