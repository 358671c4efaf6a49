/*
 * Runs the header and footer of a table break and the block that pairs them. The block creates
 * both parts, gives them its index and table, and keeps the visibility flags that each part reads
 * back through it. A part contains controls, a height and a style whose frame paints the
 * background; it hands questions of state, focus, geometry and repaint to the table. The table may
 * be missing, so code that needs it tests the pointer and falls back to a neutral answer. Records
 * are written and read field by field in the same order, with a size that lets the reader check
 * how much it consumed.
 */
#include "gui/table/BlocRuptureZR.h"

#include <climits>
#include <cstring>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/fenetre/FenCommunQT.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/style/Style.h"
#include "gui/table/ChampTable.h"
#include "gui/table/TailleEcrite.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
// The break parts being read, one inside the other.
thread_local int s_nProfondeurLecture = 0;

// Bounds how deep parts may nest while records are read, since the controls of a part are read
// inside the part. The count belongs to the thread, so reads on two threads do not add up.
struct CProfondeurLecture {
    explicit CProfondeurLecture(CKVBuffer& b) {
        // The test comes before the increment: a constructor that throws does not get its
        // destructor run, so counting first would leave the depth one too high for every later
        // read on this thread.
        if (s_nProfondeurLecture >= CRuptureZR::PROFONDEUR_MAX) {
            // The offset is taken before the jump to the end, because the error must carry the
            // place where the nesting went too deep. It is capped at INT32_MAX to fit the int
            // parameter.
            const size_t nPos = b.nGetOffset();
            b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
            throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(nPos > INT32_MAX ? INT32_MAX : nPos),
                                    static_cast<unsigned>(CRuptureZR::PROFONDEUR_MAX));
        }
        ++s_nProfondeurLecture;
    }
    ~CProfondeurLecture() { --s_nProfondeurLecture; }
    CProfondeurLecture(const CProfondeurLecture&) = delete;
    CProfondeurLecture& operator=(const CProfondeurLecture&) = delete;
};
}  // namespace

// ---------------------------------------------------------------------------
// Header and footer parts

namespace {
const int32_t gtabEvenementsRupture[] = {CRuptureZR::EVT_INIT, CRuptureZR::EVT_AFFICHAGE, 250, -1};
}  // namespace

CRuptureZR::CRuptureZR(IContextePolice* piContexte) : m_pclStyle(new CStyle(piContexte)) {
    CCadreLibelle& cl = m_pclStyle->clGetCadreLibelle();
    cl.SetCouleurFond(CCouleur::Sys3DClair);
    cl.SetStyle(static_cast<STYLE_CADRE>(1));
    // A part read from a description is named by its record: no fresh identity.
    SetQWID(0);
}

// The style is reference counted and is released; the treatment override belongs to the part alone
// and is deleted.
CRuptureZR::~CRuptureZR() {
    if (m_pclStyle) m_pclStyle->nRelease();
    m_pclStyle = nullptr;
    delete m_piSurcharge;
    m_piSurcharge = nullptr;
}

// The pointer stored is the CObjetAPCodeOBJ base of the new part, so the caller must read the void
// pointer back as that type. The part has neither font context nor table until Init. Answers -1
// for a null output pointer, else 0.
int32_t CRuptureZR::hResCreateInstance(void** ppObjet) {
    if (!ppObjet) return -1;
    *ppObjet = static_cast<CObjetAPCodeOBJ*>(new CRuptureZR(nullptr));
    return 0;
}

// May be called again on the same part: the block does so from its constructor and from its own
// Init, once the table can give the index. The table is taken from the block, so a null block
// leaves the part without one.
void CRuptureZR::Init(CBlocRuptureZR* pclBloc, bool bHaut, int nIndice) {
    m_pclBloc = pclBloc;
    m_bHaut = bHaut;
    m_nIndice = nIndice;
    m_pclTable = pclBloc ? pclBloc->pclGetTable() : nullptr;
    if (m_pclTable && m_pclStyle) {
        // The font context goes into the frame before the style is initialised for the table; a
        // part made by the factory had none.
        m_pclStyle->clGetCadreLibelle().SetContextePolice(m_pclTable->piGetContextePolice());
        m_pclStyle->Init(m_pclTable);
    }
}

void CRuptureZR::RuptInitSurOnCreate() {
    if (m_pclTable && m_pclStyle) m_pclStyle->Init(m_pclTable);
}

void CRuptureZR::Term() {
    CChampsTenus clTenus(*this);
    // The count is read again at each turn, so a container that shrinks while its controls are
    // destroyed is not read past its end. Controls that are no longer alive are passed over.
    for (int i = 0; i < nGetNbChamp(); ++i) {
        CChamp* pcl = pclGetChamp(i);
        if (pcl && pcl->bVivant()) static_cast<CFenQT*>(pcl)->Destroy();
    }
}

// ---- Heights ----

int CRuptureZR::nGetHauteurKV() const { return m_pclTable ? m_pclTable->nConvertKVKMVersKV(m_nHauteur) : m_nHauteur; }

// Stores the height without telling the table, unlike SetHauteurEd.
void CRuptureZR::SetHauteur96(int n) { m_nHauteur = m_pclTable ? m_pclTable->nConvertKVVersKVKM(n) : n; }

// There is no direct conversion here: the stored height goes first to KV units, then to API units.
// Without a table the stored number is returned as it is.
int CRuptureZR::nGetHauteurEd() const {
    if (!m_pclTable) return m_nHauteur;
    return m_pclTable->nConvertKVVersAPI(m_pclTable->nConvertKVKMVersKV(m_nHauteur));
}

void CRuptureZR::SetHauteurEd(int n) {
    // The old height must be read before the field changes. The table then receives the height
    // read back from the field rather than n, since converting to the stored unit and back may
    // round it.
    const int nAvant = nGetHauteurEd();
    m_nHauteur = m_pclTable ? m_pclTable->nConvertAPIVersKVKM(n) : n;
    if (m_pclTable) m_pclTable->OnChangeHauteurRupture(this, nGetHauteurEd(), nAvant);
}

// ---- Background ----

CCouleur CRuptureZR::clGetCouleurFond() const {
    return m_pclStyle ? m_pclStyle->clGetCadreLibelle().clGetCouleurFond() : CCouleur::Sys3DClair;
}

void CRuptureZR::SetCouleurFond(CCouleur cl) {
    if (m_pclStyle) m_pclStyle->clGetCadreLibelle().SetCouleurFond(cl);
    // The colour may be set before the table is alive; it is then only stored and no repaint is
    // asked for.
    if (m_pclTable && m_pclTable->bVivant()) m_pclTable->Invalidate(nullptr, 0);
}

const wchar_t* CRuptureZR::pszGetImageFond() const {
    return m_pclStyle ? m_pclStyle->clGetCadreLibelle().pszGetImage() : L"";
}

void CRuptureZR::SetImageFond(const wchar_t* pszImage) {
    if (m_pclStyle) m_pclStyle->clGetCadreLibelle().SetImage(pszImage ? pszImage : L"");
    if (m_pclTable && m_pclTable->bVivant()) m_pclTable->Invalidate(nullptr, 0);
}

void CRuptureZR::DessinFondRupture(const CInfoDessin& clInfo, const tagRECT& rc) {
    if (!m_pclStyle) return;
    CCadreLibelle& cl = m_pclStyle->clGetCadreLibelle();
    // The part has a single frame, so the rectangle is set just before each drawing and the frame
    // keeps the last one drawn.
    cl.SetRect(rc);
    cl.Draw(clInfo);
}

void CRuptureZR::SetCadrePartie(const CCadreLibelle& clCadre) {
    if (m_pclStyle) m_pclStyle->clGetCadreLibelle() = clCadre;
    // The style is initialised again because its frame has just been replaced, as is done after
    // reading a record.
    if (m_pclTable && m_pclStyle) m_pclStyle->Init(m_pclTable);
}

// All 32 bits are compared: 0xFFFFFFFF is transparent while 0x00FFFFFF is an ordinary colour.
bool CRuptureZR::sbCouleurTransparente(CCouleur cl) {
    return cl.nGetValeur() == 0xFF000000u || cl.nGetValeur() == 0xFFFFFFFFu;
}

IStyle* CRuptureZR::pICreateAndGetStyle() {
    return m_pclStyle ? static_cast<IStyle*>(m_pclStyle->pIQueryInterface()) : nullptr;
}

// ---- Collapse ----

bool CRuptureZR::bGetEnroule() {
    if (!m_pclTable) return false;
    // The collapsed state belongs to a row, not to the part: the table's current position chooses
    // which one is read. A negative position means no row, answered as not collapsed.
    const long nLigne = m_pclTable->nGetSafeValeurPosition();
    if (nLigne < 0) return false;
    return m_pclTable->bGetEnrouleAtLine(nLigne, m_nIndice);
}

void CRuptureZR::SetEnroule(bool b) {
    if (!m_pclTable) return;
    const long nLigne = m_pclTable->nGetSafeValeurPosition();
    // Asking for the state the row already has stops here, so the table does not collapse or
    // expand anything for nothing.
    if (nLigne < 0 || bGetEnroule() == b) return;
    int nResultat = 0;
    m_pclTable->EnrouleDerouleLignePourRuptureFromI(nLigne, m_nIndice, b, 0, &nResultat);
}

// ---- Controls ----

void CRuptureZR::DecalePosInitialiseChamps(int nDy) {
    // Moves only the initial positions; the current ones are left where they are.
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (CChamp* pcl = pclGetChamp(i))
            pcl->SetPositionInitialeAPI(pcl->nGetPosXInitialAPI(), pcl->nGetPosYInitialAPI() + nDy, 0);
}

void CRuptureZR::DecalePosChamps(int nDy) {
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (CChamp* pcl = pclGetChamp(i)) pcl->SetPosition_NoWindowCall(pcl->nGetPosX(), pcl->nGetPosY() + nDy);
}

// The position and its anchoring reference move by the same amount, so the gap between them is
// kept. With nDy at 10, a control at 40 whose reference is 30 goes to 50 and 40, still 10 apart.
void CRuptureZR::DecalePosEtRefAncreageChamp(int nDy) {
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (CChamp* pcl = pclGetChamp(i)) {
            pcl->SetPosition_NoWindowCall(pcl->nGetPosX(), pcl->nGetPosY() + nDy);
            pcl->SetPositionRefAncrage(pcl->nGetPosXRefAncrage(), pcl->nGetPosYRefAncrage() + nDy, 0);
        }
}

void CRuptureZR::SetFenetrePrincipale(CFenPrincipale* pclNouvelle, CFenPrincipale* pclAncienne) {
    for (int i = 0; i < nGetNbChamp(); ++i) {
        CChamp* pcl = pclGetChamp(i);
        if (!pcl) continue;
        pcl->SetFenetrePrincipale(pclNouvelle);
        if (!pclAncienne) continue;
        if (pclNouvelle)
            pclAncienne->DeclareChamp(pcl, 0);
        else
            pclAncienne->UnDeclareChamp(pcl);
    }
}

CObjetAPCodeOBJ* CRuptureZR::pclGetObjetAPCodeOBJFromName(const wchar_t* pszNom, int) {
    // An empty name is refused first, so it cannot match a part or a control that has no name.
    if (!pszNom || !*pszNom) return nullptr;
    // The part's own name wins over a control of the same name inside it.
    if (bIsNamed(pszNom)) return this;
    if (CChamp* pcl = pclGetChampFromName(pszNom)) return pcl;
    return nullptr;
}

// ---- Records ----

void CRuptureZR::_vSerialize(CKVBuffer& b, const COptionsSerializeObj& clOptions) const {
    b << VERSION;
    // In mode 1 the name and the identity are left out. The reader makes the same test, so a
    // record must be read with the mode it was written in, or every later field is shifted.
    if (clOptions.nMode != 1) b << clGetNomStandard() << qwGetID();
    COptionsSerializeConteneur clConteneur;
    clConteneur.nMode = clOptions.nMode;
    SerializeConteneur(b, clConteneur);
    b << m_nHauteur << clGetCouleurFond();
    // Opens the size field, which Patche fills in once the frame and the flag are written. The
    // height and colour above lie before this block and are not covered by the size.
    CTailleEcrite clTaille(b);
    // Without a style a default frame is written in its place, because the reader expects a frame
    // there.
    if (m_pclStyle)
        b << m_pclStyle->clGetCadreLibelle();
    else
        b << CCadreLibelle();
    b << m_bHautToujoursVisible;
    clTaille.Patche();
}

void CRuptureZR::_vDeserialize(CKVBuffer& b, const COptionsDeserializeObj& clOptions) {
    // Has to stay in scope until the end of the method: the parts nested in this one are read
    // during xDeserialiseConteneur, and must find this level counted.
    CProfondeurLecture clProfondeur(b);
    CLecteurChamp cl(b, b.nGetOffset());
    cl.xExige(4);
    const unsigned nVersion = xdwGetCheckVersion(b, VERSION_MIN, VERSION_MAX);
    if (clOptions.nMode != 1) {
        CTString sNom;
        cl.xLitTexte(sNom);
        SetName(sNom.pszGet());
        SetQWID(cl.xLit<uint64_t>());
    }
    COptionsDeserializeConteneur clConteneur;
    clConteneur.nMode = clOptions.nMode;
    xDeserialiseConteneur(b, 0, clConteneur);
    m_nHauteur = cl.xLit<int32_t>();
    cl.xExige(4);
    CCouleur clFond;
    b >> clFond;
    CCadreLibelle& clCadre = m_pclStyle->clGetCadreLibelle();
    clCadre.SetCouleurFond(clFond);
    // The place of the frame depends on the version: 1002 has it before the size, later versions
    // have it after the size, and an earlier version gives only the colour set just above.
    if (nVersion == 1002) m_pclStyle->DeserialiseCadreLibelle1erDuStyle(b, clCadre);
    const size_t nPos = b.nGetOffset();
    const uint32_t nTaille = cl.xLit<uint32_t>();
    // A 1003 record of exactly this size holds a bare CCadre. It is read into a temporary only to
    // move the cursor past it, and the part keeps the frame it had with the colour just read.
    if (nVersion == 1003 && nTaille == TAILLE_1003_CADRE_NU) {
        CCadre clNu;
        b >> clNu;
    } else if (nVersion >= 1003) {
        m_pclStyle->DeserialiseCadreLibelle1erDuStyle(b, clCadre);
    }
    // Records before 1005 do not have this flag, and the field then keeps its current value.
    if (nVersion >= 1005) m_bHautToujoursVisible = cl.xLit<int32_t>();
    // A size of 0 turns the check off; otherwise the bytes read since nPos must agree with it.
    if (nTaille != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nPos), nTaille);
    if (m_pclTable) m_pclStyle->Init(m_pclTable);
}

void CRuptureZR::xStyleToBuffer(std::vector<uint8_t>& tabOctets) const {
    CKVBuffer b;
    b << m_pclStyle->clGetCadreLibelle();
    // xStyleFromBuffer loads its bytes as coded data, so the buffer is put in coded form before it
    // is copied out, unless it already is.
    if (!b.bEstCode()) b.__CodeBuffer();
    tabOctets.assign(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

void CRuptureZR::xStyleFromBuffer(const uint8_t* pbyOctets, size_t nTaille) {
    CKVBuffer b;
    // The size is set before the copy so that the buffer has room for the bytes, and the cursor is
    // then put back to the start for reading. With a size of 0 the copy is skipped, so the source
    // pointer is not touched.
    b.SetCodedSize(nTaille);
    if (nTaille) std::memcpy(b.pbyGetData(), pbyOctets, nTaille);
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    m_pclStyle->DeserialiseCadreLibelle(b, m_pclStyle->clGetCadreLibelle());
    if (m_pclTable) m_pclStyle->Init(m_pclTable);
}

// ---- Event code ----

void CRuptureZR::ExecutePCode(int nEvenement) {
    CFenPrincipale* pclFen = _vpclGetFenPrincipale();
    if (!pclFen) return;
    // Event 0 goes through at any time; every other event is dropped until the window's
    // initialisation code has run to its end.
    if (nEvenement != 0 && !pclFen->vbCodeInitExecuteEntierement()) return;
    _ExecuteCode(nEvenement);
}

// Goes straight to _ExecuteCode, without waiting for the window's initialisation code as
// ExecutePCode does, but requires a live table.
void CRuptureZR::ExecutePCodeInit() {
    if (m_pclTable && m_pclTable->bVivant()) _ExecuteCode(EVT_INIT);
}

void CRuptureZR::_ExecuteCode(int nEvenement) {
    IVM* piVM = piGetVM();
    // The part's identity is the key to its code, so a part whose identity is still 0 is looked up
    // under 0. With no code for the event the method ends before the call is prepared.
    if (!piVM || !piVM->bCodeExiste(qwGetID(), nEvenement, nullptr)) return;
    _CXErrorModule<1> clErreur;
    piVM->PrepareAppel();
    piVM->bExecuteCode(qwGetID(), nEvenement, nullptr, &clErreur, 0, 0);
}

// ---- The object with code ----

INQContextExtended* CRuptureZR::pclGetNQContext() { return m_pclTable ? m_pclTable->pclGetNQContext() : nullptr; }

IVM* CRuptureZR::piGetVM() { return m_pclTable ? m_pclTable->piGetVM() : nullptr; }

bool CRuptureZR::vbSetTraitementChamp(void* pi) {
    auto* piNouveau = static_cast<ISurchargeTraitement*>(pi);
    // The part owns the override. Receiving the one it already holds must return here, since the
    // delete below would destroy the object about to be stored.
    if (piNouveau == m_piSurcharge) return true;
    delete m_piSurcharge;
    m_piSurcharge = piNouveau;
    return true;
}

// Code is looked for under genre 0 only; any other genre answers false.
bool CRuptureZR::bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, int nGenre) {
    return nGenre == 0 && bPCodeEstUtilise(eEvenement, 0);
}

const int32_t* CRuptureZR::pclGetTablePcodeUtilise() { return gtabEvenementsRupture; }

CObjetAPCodeOBJ* CRuptureZR::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) {
    return CConteneurChamp::vpclGetObjetAPCodeObjParNomStandard(clNom, nGenre);
}

CConteneurChamp* CRuptureZR::pclGetConteneur() { return m_pclTable ? m_pclTable->pclGetConteneur() : nullptr; }

CConteneurChamp* CRuptureZR::pclGetConteneurParent() { return pclGetConteneur(); }

CObjetAPCodeOBJ* CRuptureZR::vpclGetParentKL() { return m_pclTable; }

CFenPrincipale* CRuptureZR::_vpclGetFenPrincipale() {
    return m_pclTable ? m_pclTable->_vpclGetFenPrincipale() : nullptr;
}

void CRuptureZR::vDelFilsToTableRechAnyChild(CObjetAPCodeOBJ* pclConteneur) {
    CConteneurChamp* pcl = pclConteneur ? pclConteneur->vpclCastToConteneurChamps() : nullptr;
    if (!pcl) return;
    for (int i = 0; i < nGetNbChamp(); ++i)
        if (CChamp* pclChamp = pclGetChamp(i)) {
            // The control is removed from the ancestor's search table, then asked to remove its
            // own children from that same table, so the whole subtree goes.
            pcl->DelChampToTableRechAnyChild(pclChamp);
            pclChamp->vDelFilsToTableRechAnyChild(pclConteneur);
        }
}

bool CRuptureZR::vbInPCodeAffichageDeLigne() { return m_pclTable && m_pclTable->vbInPCodeAffichageDeLigne(); }

// The visibility flags live in the block, not in the part. A part without a block counts as
// visible.
bool CRuptureZR::_bVisibleSelonBloc() const {
    if (!m_pclBloc) return true;
    return m_bHaut ? m_pclBloc->bHautVisible() : m_pclBloc->bBasVisible();
}

bool CRuptureZR::vbGetProp_Visible() { return _bVisibleSelonBloc(); }

int CRuptureZR::vnGetProp_X() { return m_pclTable ? m_pclTable->nConvertAPIVersKV(0) : 0; }

int CRuptureZR::vnGetProp_Y() {
    int nY = 0;
    if (m_pclTable) {
        // Header 0 starts at 0. It is handled apart because m_nIndice - 1 would be -1, the
        // argument the footer branch passes to get the total of the headers. Header 2 asks for the
        // sum up to index 1. A footer comes after the headers, one default row and the footers
        // that precede it.
        if (m_bHaut)
            nY = m_nIndice <= 0 ? 0 : m_pclTable->nGetSigmaHauteurHautDeRuptureEd(m_nIndice - 1, 1);
        else
            nY = m_pclTable->nGetSigmaHauteurHautDeRuptureEd(-1, 1) + m_pclTable->nGetHauteurLigneDefautKV() +
                 m_pclTable->nGetSigmaHauteurBasRuptureEdAvant(m_nIndice);
        nY = m_pclTable->nConvertAPIVersKV(nY);
    }
    return nY;
}

int CRuptureZR::vnGetProp_Hauteur() {
    if (!m_pclTable) return m_nHauteur;
    CAny cl;
    m_pclTable->RenvoieXYLHPourPourPropKV(m_nHauteur, &cl, 0);
    return nGetINTFromCAny(cl);
}

void CRuptureZR::xSet_PropHauteur(const CAny& clValeur, const STProp*) {
    const int n = m_pclTable ? m_pclTable->nGetXYLHPourPourPropAPI(clValeur, 0) : nGetINTFromCAny(clValeur);
    // An unchanged height stops here, before any layout or repaint.
    if (n == m_nHauteur) return;
    const int nAvant = m_nHauteur;
    m_nHauteur = n;
    if (!m_pclTable) return;
    // The table receives the difference, not the new height: going from 20 to 26 reports 6. The
    // field is already updated at this point, so the table can read the new height from the part.
    m_pclTable->onChangeHauteurRuptureDelta(this, n - nAvant);
    m_pclTable->onChangeHauteurLigne(0);
    if (m_pclTable->bVivant()) m_pclTable->Invalidate(nullptr, 0);
}

void CRuptureZR::xSet_PropCouleurFond(const CAny& clValeur, const STProp*) {
    int nOk = 0;
    int n = nGetINTFromCAnyRC(clValeur, &nOk);
    // A value that does not convert to an integer is applied as colour 0.
    if (!nOk) n = 0;
    SetCouleurFond(CCouleur(static_cast<unsigned>(n)));
}

void CRuptureZR::xGet_PropCouleurFond(CAny* pclResultat, const STProp*) {
    if (pclResultat) SetCAnyEntier(pclResultat, CFenCommun::_nGetKLReturnValueFromCCouleur(clGetCouleurFond().nGetValeur()));
}

void CRuptureZR::xSet_PropImageFond(const CAny& clValeur, const STProp*) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    SetImageFond(psz ? psz : L"");
}

void CRuptureZR::xGet_PropImageFond(CAny* pclResultat, const STProp*) {
    if (pclResultat) SetCAnyTexte(pclResultat, pszGetImageFond());
}

void CRuptureZR::SetVisible(bool b) {
    if (!m_pclBloc) return;
    // A header that already has the wanted state returns at once, otherwise the flag is stored
    // before the table is told of the change. A footer only has its flag stored. Both then have
    // the break geometry updated.
    if (m_bHaut) {
        if (m_pclBloc->bHautVisible() == b) return;
        m_pclBloc->SetHautVisible(b);
        if (m_pclTable) m_pclTable->OnChangeVisibleRupture(this, b);
    } else {
        m_pclBloc->SetBasVisible(b);
    }
    if (m_pclTable) m_pclTable->_vMAJGeometrieRupture(true);
}

void CRuptureZR::xSet_PropVisible(const CAny& clValeur, const STProp*) { SetVisible(bGetBOOLFromCAny(clValeur)); }

// Changes only the flag that SerialiseBR writes; the current visibility is left alone.
// DeserialiseBR copies this flag into the current one when a record is read.
void CRuptureZR::SetVisibleInitial(bool b) {
    if (!m_pclBloc) return;
    if (m_bHaut)
        m_pclBloc->SetHautVisibleInitial(b);
    else
        m_pclBloc->SetBasVisibleInitial(b);
    if (m_pclTable) m_pclTable->_vMAJGeometrieRupture(false);
}

void CRuptureZR::xSet_PropVisibleInitial(const CAny& clValeur, const STProp*) {
    SetVisibleInitial(bGetBOOLFromCAny(clValeur));
}

void CRuptureZR::xGet_PropVisibleInitial(CAny* pclResultat, const STProp*) {
    if (!pclResultat) return;
    const bool b = m_pclBloc && (m_bHaut ? m_pclBloc->bHautVisibleInitial() : m_pclBloc->bBasVisibleInitial());
    SetCAnyBooleen(pclResultat, b);
}

void CRuptureZR::xSet_PropEnroule(const CAny& clValeur, const STProp*) { SetEnroule(bGetBOOLFromCAny(clValeur)); }

void CRuptureZR::xGet_PropEnroule(CAny* pclResultat, const STProp*) {
    if (pclResultat) SetCAnyBooleen(pclResultat, bGetEnroule());
}

// ---- The container ----

void CRuptureZR::vAddChampEx(CChamp* pclChamp, unsigned nFlags) {
    if (!pclChamp) return;
    if (m_pclTable) {
        // Bit 2 of the flags leaves the control's main window as it is. The parent given is the
        // table, not this part, and both are set before the container takes the control.
        if (!(nFlags & 2)) pclChamp->SetFenetrePrincipale(m_pclTable->pclGetFenPrincipale());
        pclChamp->vSetChampParent(m_pclTable);
    }
    CConteneurChamp::vAddChampEx(pclChamp, nFlags);
}

void CRuptureZR::vDelChampEx(CChamp* pclChamp, unsigned nFlags) {
    if (!pclChamp || !bChampDansConteneur(pclChamp)) return;
    // Removal from the container may drop the last reference to the control. This extra one keeps
    // it valid until its parent has been cleared.
    pclChamp->AddRef();
    CConteneurChamp::vDelChampEx(pclChamp, nFlags);
    pclChamp->vSetChampParent(nullptr);
    pclChamp->nRelease();
}

bool CRuptureZR::bIsGrayed() { return m_pclTable && m_pclTable->bIsGrayed(); }

bool CRuptureZR::bIsEnabled() {
    if (!m_pclTable) return true;
    // A table that is not grayed and has a user action other than 0 counts as enabled for the
    // controls of its breaks, even when its own bIsEnabled would answer false.
    if (!m_pclTable->bIsGrayed() && m_pclTable->eActionUser() != 0) return true;
    return m_pclTable->bIsEnabled();
}

bool CRuptureZR::bIsReadOnly() { return m_pclTable && m_pclTable->bIsReadOnly(); }

bool CRuptureZR::bIsVisible() { return !m_pclTable || m_pclTable->bIsVisible(); }

QWidget* CRuptureZR::vhGetParentPourClonage() { return m_pclTable ? m_pclTable->hGetHwnd() : nullptr; }

uint32_t CRuptureZR::vclGetcouleurTexteAuto() {
    CConteneurChamp* pcl = m_pclTable ? m_pclTable->pclGetConteneur() : nullptr;
    return pcl ? pcl->vclGetcouleurTexteAuto() : 0xFF000000u;
}

void CRuptureZR::DonneFocusAvantLePremier() {
    if (m_pclTable) m_pclTable->vDonneFocusPrecedentRupture(this, 0);
}

// What comes after the part is known to the table, which chooses where the focus goes. The cause
// is reduced to one question: is it 5 or not.
void CRuptureZR::DonneFocusApresLeDernier(int nCause) {
    if (m_pclTable) m_pclTable->vDonneFocusSuivantRupture(this, 0, nCause == 5);
}

void CRuptureZR::vGetDecalageOnglet(int* pnX, int* pnY) {
    // The point starts at zero, so without a table both offsets come out as 0. Either output
    // pointer may be null.
    tagPOINT pt{0, 0};
    if (m_pclTable) m_pclTable->GetDecalageOngletRupture(this, &pt);
    if (pnX) *pnX = pt.x;
    if (pnY) *pnY = pt.y;
}

void CRuptureZR::vApresCreationChampExec(CChamp* pclChamp) {
    if (m_pclTable && pclChamp) m_pclTable->_vPlaceChampRuptureCreeExec(pclChamp);
}

// ---------------------------------------------------------------------------
// Block

CBlocRuptureZR::CBlocRuptureZR(CChampTable* pclTable, int nIndice) : m_pclTable(pclTable) {
    IContextePolice* piContexte = pclTable ? pclTable->piGetContextePolice() : nullptr;
    // Both parts are created even if one stays hidden, which is why the block's methods use them
    // without a null test.
    m_pclHaut = new CRuptureZR(piContexte);
    m_pclBas = new CRuptureZR(piContexte);
    m_pclBas->Init(nullptr, false, nIndice);
    if (pclTable) {
        m_pclHaut->Init(this, true, nIndice);
        m_pclBas->Init(this, false, nIndice);
    } else {
        // Without a table the parts still know their block and kind.
        m_pclHaut->Init(this, true, nIndice);
        m_pclBas->Init(this, false, nIndice);
    }
}

// The block gives up its reference to each part rather than deleting it, so a part still held
// elsewhere lives on.
CBlocRuptureZR::~CBlocRuptureZR() {
    static_cast<CObjetAPCodeOBJ*>(m_pclHaut)->nRelease();
    static_cast<CObjetAPCodeOBJ*>(m_pclBas)->nRelease();
}

// The new block has no table and index -1; Init replaces both once it is given a table.
int32_t CBlocRuptureZR::hResCreateInstance(void** ppObjet) {
    if (!ppObjet) return -1;
    *ppObjet = static_cast<CObjet*>(new CBlocRuptureZR(nullptr, -1));
    return 0;
}

// An effective number other than -1 wins without any check. Otherwise the stored number is used,
// as it is without a table, or only if the table accepts it: a stored 7 in a table where 7 is not
// a valid column gives -1, while the stored field stays 7.
int CBlocRuptureZR::nGetNumColOuAttRuptureEffectif() const {
    if (m_nNumColOuAttEffectif != -1) return m_nNumColOuAttEffectif;
    if (!m_pclTable) return m_nNumColOuAtt;
    return m_pclTable->bIsValidNumCol(m_nNumColOuAtt) ? m_nNumColOuAtt : -1;
}

void CBlocRuptureZR::Init(CChampTable* pclTable) {
    if (!pclTable) return;
    // The table is stored first, because the Init of each part reads it back through the block.
    // The block must already be in the table's list for its index to be found.
    m_pclTable = pclTable;
    const int nIndice = pclTable->nGetNumRuptureFromPtr(this);
    m_pclHaut->Init(this, true, nIndice);
    m_pclBas->Init(this, false, nIndice);
}

// Destroys the controls' windows but keeps the two parts, which are released with the block.
void CBlocRuptureZR::Term() {
    m_pclHaut->Term();
    m_pclBas->Term();
}

void CBlocRuptureZR::SetTable(CChampTable* pclTable) {
    m_pclTable = pclTable;
    m_pclHaut->SetTable(pclTable);
    m_pclBas->SetTable(pclTable);
}

void CBlocRuptureZR::SetFenetrePrincipale(CFenPrincipale* pclFen, CFenPrincipale* pclAncienne) {
    m_pclHaut->SetFenetrePrincipale(pclFen, pclAncienne);
    m_pclBas->SetFenetrePrincipale(pclFen, pclAncienne);
}

// Adds or removes the direct controls of both parts, hidden ones included, so a search by the
// container does not depend on what is visible.
void CBlocRuptureZR::DeclareDansConteneur(CConteneurChamp* pclConteneur, bool bAjoute) {
    if (!pclConteneur) return;
    for (CRuptureZR* pclPartie : {m_pclHaut, m_pclBas})
        for (int i = 0; i < pclPartie->nGetNbChamp(); i++) {
            CChamp* pcl = pclPartie->pclGetChamp(i);
            if (!pcl) continue;
            if (bAjoute)
                pclConteneur->AddChampToTableRechAnyChild(pcl);
            else
                pclConteneur->DelChampToTableRechAnyChild(pcl);
        }
}

void CBlocRuptureZR::ExecutePCodeInitRupture() {
    m_pclHaut->ExecutePCodeInit();
    m_pclBas->ExecutePCodeInit();
}

// A hidden part contributes nothing to the list; the header's controls come before the footer's.
// The two lists of direct controls apply the same filter.
void CBlocRuptureZR::GetListeTousLesChampsFils(CTTableauPtr<CChamp>& tab) const {
    if (bHautVisible()) m_pclHaut->vGetListeTousLesChampsFils(tab);
    if (bBasVisible()) m_pclBas->vGetListeTousLesChampsFils(tab);
}

void CBlocRuptureZR::GetListeChampsFilsDirect(CTTableauPtr<CChamp>& tab) const {
    if (bHautVisible()) m_pclHaut->GetListeChampsFilsDirect(tab);
    if (bBasVisible()) m_pclBas->GetListeChampsFilsDirect(tab);
}

void CBlocRuptureZR::GetListeChampsFilsDirectBasDeRupture(CTTableauPtr<CChamp>& tab) const {
    if (bBasVisible()) m_pclBas->GetListeChampsFilsDirect(tab);
}

// Only a visible part can make the client area transparent: a hidden header with a transparent
// background changes nothing.
bool CBlocRuptureZR::bClientTransparentEx() const {
    if (bHautVisible() && m_pclHaut->bFondTransparent()) return true;
    return bBasVisible() && m_pclBas->bFondTransparent();
}

void CBlocRuptureZR::DeferChampsAutoRedimRupture(STParamAncrage& stParam) {
    if (bHautVisible()) m_pclHaut->DeferChampsAutoRedim(stParam);
    if (bBasVisible()) m_pclBas->DeferChampsAutoRedim(stParam);
}

CObjetAPCodeOBJ* CBlocRuptureZR::pclGetObjetAPCodeOBJFromName(const wchar_t* pszNom, int nOptions) {
    // The header is searched first, so when both parts have a control of the same name the
    // header's is returned.
    if (CObjetAPCodeOBJ* pcl = m_pclHaut->pclGetObjetAPCodeOBJFromName(pszNom, nOptions)) return pcl;
    return m_pclBas->pclGetObjetAPCodeOBJFromName(pszNom, nOptions);
}

void CBlocRuptureZR::SerialiseBR(CKVBuffer& b, int, const COptionsSerializeObj& clOptions) const {
    CTailleEcrite clTaille(b);
    // Only the initial visibility is saved; what was shown or hidden while running is lost.
    // DeserialiseBR must read these fields in this exact order.
    b << m_bHautVisibleInitial << m_bBasVisibleInitial;
    m_pclHaut->_vSerialize(b, clOptions);
    m_pclBas->_vSerialize(b, clOptions);
    b << m_sRubrique << m_nNumColOuAtt;
    clTaille.Patche();
}

void CBlocRuptureZR::DeserialiseBR(CKVBuffer& b, int, const COptionsDeserializeObj& clOptions) {
    const size_t nPos = b.nGetOffset();
    CLecteurChamp cl(b, nPos);
    const uint32_t nTaille = cl.xLit<uint32_t>();
    m_bHautVisibleInitial = cl.xLit<int32_t>();
    m_bBasVisibleInitial = cl.xLit<int32_t>();
    // The current visibility starts again from the initial flags just read.
    m_bHautVisible = m_bHautVisibleInitial;
    m_bBasVisible = m_bBasVisibleInitial;
    m_pclHaut->_vDeserialize(b, clOptions);
    m_pclBas->_vDeserialize(b, clOptions);
    cl.xLitTexte(m_sRubrique);
    m_nNumColOuAtt = cl.xLit<int32_t>();
    if (nTaille != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nPos), nTaille);
}

// ---- The attribute side ----

bool CBlocRuptureZR::vbAttributExisteSurChampEtProp(CChamp* pclChamp, int nPropriete) {
    return m_pclTable && m_pclTable->vpclGetAttributAssocieChamp(pclChamp, nPropriete, nullptr) != nullptr;
}

CAttributBase* CBlocRuptureZR::vpclGetAttributAssocieChamp(CChamp* pclChamp, int nPropriete, int* pnIndice) {
    if (m_pclTable) return m_pclTable->vpclGetAttributAssocieChamp(pclChamp, nPropriete, pnIndice);
    // Without a table the index is still written, so the caller does not read an old value.
    if (pnIndice) *pnIndice = -1;
    return nullptr;
}

CAttributBase* CBlocRuptureZR::vpclCreeAttributPourChamp(CChamp* pclChamp, int nPropriete, int* pnIndice) {
    // The index is set to -1 before any test, so each early return leaves it there; the real index
    // is written only on success.
    if (pnIndice) *pnIndice = -1;
    if (!m_pclTable || !pclChamp) return nullptr;
    // The requested property is reduced to the control's principal one, and this result serves
    // both to build the attribute's name and to associate it, so the two agree.
    const int nPrincipale = CChampTable::s_eGetProprietePrincipale(pclChamp, nPropriete);
    CTString sNom;
    m_pclTable->GetNomNouvelAttributPourChamp(pclChamp, nPrincipale, &sNom);
    int nIndice = -1;
    CAttributBase* pcl = m_pclTable->vpclAjouteAttributRuptureOuZR(sNom.pszGet() ? sNom.pszGet() : L"", &nIndice);
    if (!pcl) return nullptr;
    const wchar_t* pszChamp = pclChamp->pszGetName();
    // A control with no name or an empty one passes null, not an empty text.
    pcl->SetNomChampAssocieParNom(pszChamp && *pszChamp ? pszChamp : nullptr);
    pcl->SetProprieteAssociee(nPrincipale);
    m_pclTable->vCopieLienNQOuMosaChampVersAttibut(pclChamp, pcl);
    // On a live table the attribute is added after creation, so its creation step is run here.
    if (m_pclTable->bVivant()) pcl->vInitSurOnCreate();
    if (pnIndice) *pnIndice = nIndice;
    return pcl;
}

bool CBlocRuptureZR::vbChampLieAuFichieParcouru(CChamp* pclChamp) {
    return m_pclTable && m_pclTable->vbChampLieAuFichieParcouru(pclChamp);
}

CConteneurChamp* CBlocRuptureZR::vpclGetConteneur() { return m_pclTable ? m_pclTable->vpclGetConteneur() : nullptr; }

const wchar_t* CBlocRuptureZR::vpszGetNom() { return m_pclTable ? m_pclTable->vpszGetNom() : L""; }

int64_t CBlocRuptureZR::vnAjouteLigneVidePourSaisieAuto() { return m_pclTable ? m_pclTable->nTableAjouteVide(1) : -1; }

bool CBlocRuptureZR::vbLigneSaisieAuto(long nLigne) { return m_pclTable && m_pclTable->vbLigneSaisieAuto(nLigne); }

void CBlocRuptureZR::vSetPropValeurCellule(int nCol, int64_t nLigne, const CAny& clValeur) {
    if (m_pclTable) m_pclTable->vSetPropValeurCellule(nCol, nLigne, clValeur);
}

const CAny* CBlocRuptureZR::vpclGetCellValueConst(int nCol, int64_t nLigne) {
    // The column is checked before the table is asked, and an invalid one gives null. The row is
    // passed on unchecked.
    return m_pclTable && m_pclTable->bIsValidNumCol(nCol) ? m_pclTable->pclGetCellValueConst(nCol, nLigne, true) : nullptr;
}

void CBlocRuptureZR::vGetPropXChampAncreSurLigne(CChamp*, int64_t, CAny* pclValeur) {
    if (pclValeur) SetCAnyTexte(pclValeur, L"");
}
