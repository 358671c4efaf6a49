// The super-control's code context and codes: the sub-context of its own
// that it asks its container's machine for before its widget is made, the
// codes it runs while its window initialises (declarations, view update,
// the controls it owns, its initialisation), its scrolling code, and the
// value codes behind its Valeur property (read 42, assignment 43), which
// never run again from inside themselves.
#include "base/objects/Tenue.h"
#include "base/abi/INiveauPile.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/SuperChamp.h"
#include "gui/fenetre/ExecutionPCodeThreadCourant.h"
#include "gui/objet/EnvironnementObjet.h"

namespace {

// Event codes of the super-control.
constexpr eID_FEN_TRAITEMENT kSC_EVE_DECLARATION = 0;
constexpr eID_FEN_TRAITEMENT kSC_EVE_INIT = 14;
constexpr eID_FEN_TRAITEMENT kSC_EVE_LECTURE_VALEUR = 42;
constexpr eID_FEN_TRAITEMENT kSC_EVE_AFFECTATION_VALEUR = 43;
constexpr eID_FEN_TRAITEMENT kSC_EVE_MAJ_VUE = 234;
constexpr eID_FEN_TRAITEMENT kSC_EVE_SCROLLING = 238;

// The notice that ends a super-control's sub-context.
constexpr int kSC_NOTICE_FIN = 13;

// What to hold for the length of a call: the control when it is counted
// (one that is not counted yet is not released by its code either).
CSuperChamp* pclSiCompte(CSuperChamp* pcl) { return pcl->nGetRefFen() != 0 ? pcl : nullptr; }

// Sets the value-code flag for the length of a value code.
class CCodeValeurEnCours {
public:
    explicit CCodeValeurEnCours(int32_t& bFlag) : m_bFlag(bFlag) { m_bFlag = 1; }
    ~CCodeValeurEnCours() { m_bFlag = 0; }
    CCodeValeurEnCours(const CCodeValeurEnCours&) = delete;
    CCodeValeurEnCours& operator=(const CCodeValeurEnCours&) = delete;

private:
    int32_t& m_bFlag;
};

}  // namespace

// ---------------------------------------------------------------------------
// The code context

void CSuperChamp::vPreCreate() {
    if (m_bSansVMIndependante) return;
    CConteneurChamp* pclConteneur = pclGetConteneur();
    IVM* piVM = pclConteneur ? pclConteneur->piGetVM() : nullptr;
    if (bAscenceurAuto()) {
        AscAuto_pclGetXXXScroll(AXE_VERT);
        AscAuto_pclGetXXXScroll(AXE_HORZ);
    }
    if (!piVM) return;
    if (_bVMIndependante()) {
        CreeVMIndependante(piVM);
        return;
    }
    if (m_piVMIndependante == piVM) return;
    // The container's machine is kept, with a hold the control lets go of
    // when it ends its context.
    _LibereVM();
    m_piVMIndependante = piVM;
    m_bVMConteneurGardee = true;
    piVM->nPrendVM();
}

void CSuperChamp::CreeVMIndependante(IVM* piVM) {
    if (!piVM || m_bSansVMIndependante) return;
    // A context already held stays: a second one would be lost with it.
    if (m_piVMIndependante) return;
    IVM* piContexte = piVM->piCreeSousContexte(nullptr, _vnGetModeVMIndependante(),
                                               _vpGetContexteCreationVMIndependante(piVM));
    if (!piContexte) return;
    m_piVMIndependante = piContexte;
    m_bVMConteneurGardee = false;
    m_bInitFaite = 0;
    if (!piContexte->bAttacheObjet(static_cast<CObjetAPCodeOBJ*>(this), nullptr)) {
        // A context that refuses the control runs none of its code.
        _LibereVM();
    }
}

void CSuperChamp::LibereVMIndependante() {
    if (m_bSansVMIndependante) return;
    _LibereVM();
}

void CSuperChamp::_LibereVM() {
    IVM* piVM = m_piVMIndependante;
    if (!piVM) return;
    // Forgotten first: whatever the machine runs meanwhile finds no context.
    m_piVMIndependante = nullptr;
    m_bInitFaite = 0;
    if (m_bVMConteneurGardee) {
        m_bVMConteneurGardee = false;
        piVM->nRelacheVM();
        return;
    }
    piVM->NotifieFin(kSC_NOTICE_FIN);
    piVM->bAttacheObjet(nullptr, nullptr);
    piVM->LibereContexte();
}

IVM* CSuperChamp::piGetVM() {
    if (m_piVMIndependante) return m_piVMIndependante;
    return CChampConteneurChamp::piGetVM();
}

// ---------------------------------------------------------------------------
// Codes

bool CSuperChamp::_bExecuteCodeVM(int nEvenement) {
    ExecutePCode(static_cast<eID_FEN_TRAITEMENT>(nEvenement));
    return bVivant();
}

void CSuperChamp::vExecutePCodeInit(unsigned nFlags) {
    CTenue<CSuperChamp> clGarde(pclSiCompte(this));
    if (!m_bInitFaite && m_piVMIndependante) {
        if (!_bExecuteCodeVM(kSC_EVE_DECLARATION)) return;
        m_bInitFaite = 1;
        if (!_bExecuteCodeVM(kSC_EVE_MAJ_VUE)) return;
    }
    if (nFlags & 1) {
        // The list is read again at each step: a code may change it.
        for (int i = 0; i < nGetNbChampTotal(); ++i) {
            CChamp* pcl = pclGetChampProfondeur(i);
            if (pcl && pcl->pclGetSuperChampOwner() == this) pcl->vExecutePCodeInit(1);
            if (!bVivant()) return;
        }
    }
    if (!_bExecuteCodeVM(kSC_EVE_INIT)) return;
    if (m_piVMIndependante) m_piVMIndependante->NotifieApresInit(static_cast<CObjetAPCodeOBJ*>(this));
}

void CSuperChamp::vExecCodeMajVueMVP() {
    if (m_piVMIndependante && !m_bInitFaite) return;
    ExecutePCode(kSC_EVE_MAJ_VUE);
}

void CSuperChamp::vExecutePCodeScrlling() { ExecutePCode(kSC_EVE_SCROLLING); }

// ---------------------------------------------------------------------------
// Value

void CSuperChamp::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    if (!piNiveau) return;
    // The value is pushed after the code, which may release the control.
    CTenue<CSuperChamp> clGarde(pclSiCompte(this));
    IVM* piVM = m_bCodeValeurEnCours ? nullptr : piGetVM();
    if (piVM) {
        CExecutionPCodeThreadCourant clContexte;
        _CXErrorModule<1> clErreur;
        if (clContexte.bInitialise(*piVM, &clErreur)) {
            CAny clRetour;
            {
                CCodeValeurEnCours clEnCours(m_bCodeValeurEnCours);
                piVM->SetResultatAppel(&clRetour);
                ExecutePCode(CExecutionPCode(piVM), kSC_EVE_LECTURE_VALEUR, 0);
                // The value must not stay registered past the call.
                piVM->SetResultatAppel(nullptr);
            }
            if (clRetour.nGetTypeCode() != ANYTYPE_VIDE) {
                clRetour.Duplique(&m_clValeur);
                piNiveau->vEmpileAny(m_clValeur);
                return;
            }
        }
    }
    piNiveau->vEmpileAny(m_clValeur);
}

void CSuperChamp::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    // A copy of the same type, made before any code may change the source.
    CAny clCopie;
    clValeur.Duplique(&clCopie);
    clCopie.Duplique(&m_clValeur);
    if (m_bCodeValeurEnCours) return;
    CCodeValeurEnCours clEnCours(m_bCodeValeurEnCours);
    vExecuteCodeAffectation(clCopie);
}

void CSuperChamp::vExecuteCodeAffectation(const CAny& clValeur) {
    IVM* piVM = piGetVM();
    if (!piVM) return;
    CExecutionPCodeThreadCourant clContexte;
    _CXErrorModule<1> clErreur;
    if (!clContexte.bInitialise(*piVM, &clErreur)) return;
    // The same checks as every code of the control, before the value is
    // handed over: a refused run leaves nothing pushed on the machine.
    IEnvironnementObjet& env = s_Environnement();
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (!pclFen || !env.bFenVivante(pclFen) ||
        !env.bFenPreExecutePcode(pclFen, this, kSC_EVE_AFFECTATION_VALEUR, 0))
        return;
    CTenue<CSuperChamp> clGarde(pclSiCompte(this));
    if (!piVM->bEmpileAny(&clValeur, &clErreur)) return;
    piVM->PrepareAppel();
    ::ExecutePCode(CExecutionPCode(piVM), kSC_EVE_AFFECTATION_VALEUR, this, 1, &clErreur, nullptr);
}
