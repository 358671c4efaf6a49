#include "gui/table/BlocRuptureZR.h"

#include <climits>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/Champ.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/table/ChampTable.h"
#include "gui/table/TailleEcrite.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
// The break parts being read, one inside the other.
thread_local int s_nProfondeurLecture = 0;

struct CProfondeurLecture {
    explicit CProfondeurLecture(CKVBuffer& b) {
        if (s_nProfondeurLecture >= CRuptureZR::PROFONDEUR_MAX) {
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

CRuptureZR::CRuptureZR() { m_clCadre.SetCouleurFond(CCouleur::Sys3DClair); }

CRuptureZR::~CRuptureZR() = default;

void CRuptureZR::Init(CBlocRuptureZR* pclBloc, bool bHaut, int nIndice) {
    m_pclBloc = pclBloc;
    m_bHaut = bHaut;
    m_nIndice = nIndice;
    m_pclTable = pclBloc ? pclBloc->pclGetTable() : nullptr;
}

void CRuptureZR::_vSerialize(CKVBuffer& b, const COptionsSerializeObj& clOptions) const {
    b << VERSION;
    if (clOptions.nMode != 1) b << m_sNom << m_qwID;
    COptionsSerializeConteneur clConteneur;
    clConteneur.nMode = clOptions.nMode;
    SerializeConteneur(b, clConteneur);
    b << m_nHauteur << m_clCadre.clGetCouleurFond();
    CTailleEcrite clTaille(b);
    b << m_clCadre << m_bHautToujoursVisible;
    clTaille.Patche();
}

void CRuptureZR::_vDeserialize(CKVBuffer& b, const COptionsDeserializeObj& clOptions) {
    CProfondeurLecture clProfondeur(b);
    CLecteurChamp cl(b, b.nGetOffset());
    cl.xExige(4);
    const unsigned nVersion = xdwGetCheckVersion(b, VERSION_MIN, VERSION_MAX);
    if (clOptions.nMode != 1) {
        cl.xLitTexte(m_sNom);
        m_qwID = cl.xLit<uint64_t>();
    }
    COptionsDeserializeConteneur clConteneur;
    clConteneur.nMode = clOptions.nMode;
    xDeserialiseConteneur(b, 0, clConteneur);
    m_nHauteur = cl.xLit<int32_t>();
    cl.xExige(4);
    CCouleur clFond;
    b >> clFond;
    m_clCadre.SetCouleurFond(clFond);
    if (nVersion == 1002) m_clCadre.DeserialiseCadreLibelle(b, static_cast<EFlagMigre20>(0));
    const size_t nPos = b.nGetOffset();
    const uint32_t nTaille = cl.xLit<uint32_t>();
    if (nVersion == 1003 && nTaille == 36) {
        CCadre clNu;
        b >> clNu;
    } else if (nVersion >= 1003) {
        m_clCadre.DeserialiseCadreLibelle(b, static_cast<EFlagMigre20>(0));
    }
    if (nVersion >= 1005) m_bHautToujoursVisible = cl.xLit<int32_t>();
    if (nTaille != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nPos), nTaille);
}

void CRuptureZR::ExecutePCodeInit() {
    if (!m_pclTable || !m_pclTable->bVivant()) return;
    IVM* piVM = m_pclTable->piGetVM();
    if (!piVM || !piVM->bCodeExiste(m_qwID, 14, nullptr)) return;
    _CXErrorModule<1> clErreur;
    piVM->PrepareAppel();
    piVM->bExecuteCode(m_qwID, 14, nullptr, &clErreur, 0, 0);
}

// ---------------------------------------------------------------------------
// Block

CBlocRuptureZR::CBlocRuptureZR(CChampTable* pclTable, int nIndice)
    : m_pclHaut(new CRuptureZR()), m_pclBas(new CRuptureZR()), m_pclTable(pclTable) {
    if (pclTable) {
        m_pclHaut->Init(this, true, nIndice);
        m_pclBas->Init(this, false, nIndice);
    }
}

CBlocRuptureZR::~CBlocRuptureZR() {
    delete m_pclHaut;
    delete m_pclBas;
}

int CBlocRuptureZR::nRelease() {
    const int n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

int CBlocRuptureZR::nGetNumColOuAttRuptureEffectif() const {
    if (m_nNumColOuAttEffectif != -1) return m_nNumColOuAttEffectif;
    if (!m_pclTable) return m_nNumColOuAtt;
    return m_nNumColOuAtt >= 0 && m_nNumColOuAtt < m_pclTable->nGetNbColonneEtAttribut() ? m_nNumColOuAtt : -1;
}

// The parts' controls have no window of their own until the breaks'
// drawing lands: nothing to destroy.
void CBlocRuptureZR::Term() {}

void CBlocRuptureZR::SetTable(CChampTable* pclTable) {
    m_pclTable = pclTable;
    m_pclHaut->SetTable(pclTable);
    m_pclBas->SetTable(pclTable);
}

void CBlocRuptureZR::SetFenetrePrincipale(CFenPrincipale* pclFen) {
    for (CRuptureZR* pclPartie : {m_pclHaut, m_pclBas})
        for (int i = 0; i < pclPartie->nGetNbChamp(); i++)
            if (CChamp* pcl = pclPartie->pclGetChamp(i)) pcl->SetFenetrePrincipale(pclFen);
}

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

void CBlocRuptureZR::SerialiseBR(CKVBuffer& b, int, const COptionsSerializeObj& clOptions) const {
    CTailleEcrite clTaille(b);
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
    m_bHautVisible = m_bHautVisibleInitial;
    m_bBasVisible = m_bBasVisibleInitial;
    m_pclHaut->_vDeserialize(b, clOptions);
    m_pclBas->_vDeserialize(b, clOptions);
    cl.xLitTexte(m_sRubrique);
    m_nNumColOuAtt = cl.xLit<int32_t>();
    if (nTaille != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nPos), nTaille);
}
