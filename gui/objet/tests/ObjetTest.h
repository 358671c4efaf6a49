// The fixtures of the objects-with-code tests: an object with code whose
// state, tables, parent and code flags the test sets, and an environment
// that stands for the window, the application and the Qt back end, with a
// journal of what happened.
#pragma once
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/objet/NiveauPile.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace objettest {

// A window as the environment sees it: the window part and the main window
// are both this record (passed as opaque pointers).
struct SFenetre {
    // By default the window is alive and can be activated; a test clears a flag to follow the
    // refusal path.
    bool bVivante = true;
    bool bActivable = true;
    int nEtat = 0;
    // Net count of AddRefFenCommun and ReleaseFenCommun. Reaching 0 destroys nothing, so a test
    // can check afterwards that the calls were balanced.
    int nRefs = 0;
    CObjetAPCodeOBJ* pclObjet = nullptr;
};

// The result is only an opaque address and must never be used as a real CFenCommun. Fen turns it
// back into the record.
inline CFenCommun* FenCommun(SFenetre& f) { return reinterpret_cast<CFenCommun*>(&f); }
// Same address as FenCommun gives for the same record, which is what lets pclGetFenPrincipale be a
// plain cast.
inline CFenPrincipale* FenPrincipale(SFenetre& f) { return reinterpret_cast<CFenPrincipale*>(&f); }
inline SFenetre& Fen(void* p) { return *static_cast<SFenetre*>(p); }
// Widgets are never looked into: tokens.
inline QWidget* Widget(int n) { return reinterpret_cast<QWidget*>(static_cast<intptr_t>(0x1000 + 16 * n)); }

// The overrides answer from the public fields below, which a test sets directly. The accessors not
// overridden keep the behaviour of the base, including its not-available exceptions.
class CObjetTest : public CObjetAPCodeOBJ {
public:
    explicit CObjetTest(const wchar_t* pszNom = nullptr, std::vector<std::string>* pJournal = nullptr)
        : m_pJournal(pJournal) {
        if (pszNom) SetName(pszNom);
    }
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 11; }
    IVM* piGetVM() override { return m_piVM; }
    // Without m_pFen the object belongs to no window and null is returned.
    CFenCommun* pclGetFenCommunBase() override { return m_pFen ? FenCommun(*m_pFen) : nullptr; }
    CObjetAPCodeOBJ* vpclGetParentKL() override { return m_pclParent; }
    QWidget* hGetHwndChamp() override { return m_pWidget; }
    const int32_t* pclGetTablePcodeUtilise() override { return m_pEvenements; }
    const int32_t* _vpclGetTablePcodeOptionnelUtilise() override { return m_pOptionnels; }
    const uint32_t* pclGetTableWMCodeUtilise() override { return m_pMessages; }
    bool vbInPcodeDEntree() override { return m_bEnEntree; }
    bool vbInPcodeDeSortie() override { return m_bEnSortie; }
    bool vbInPcodeDeModif() override { return m_bEnModif; }
    bool vbInAccepteEntree() override { return m_bAccepteEntreeEnCours; }
    bool vbEstColonneDeTable() override { return m_bColonne; }
    // The question is logged before the answer is given, so a refusal appears in the journal too.
    // For a field A asked with cause 2 the entry is "entree A 2".
    bool _vbAccepteEntree(int nCause) override {
        if (m_pJournal) m_pJournal->push_back("entree " + sNom() + " " + std::to_string(nCause));
        return m_bAccepteEntree;
    }
    bool _vbAccepteSortie() override {
        if (m_pJournal) m_pJournal->push_back("sortie " + sNom());
        return m_bAccepteSortie;
    }
    // A state held by the object; the Etat setter refuses 99 with a CXError (10999).
    int vnGetProp_Etat() override { return m_nEtat; }
    void xSet_PropEtat(const CAny& clValeur, const STProp*) override {
        // Starts at 0, the state used if nGetINT leaves n unwritten.
        int n = 0;
        clValeur.nGetINT(&n);
        // Thrown before the assignment, so the object keeps its previous state; tests can check
        // both the copied error and the unchanged value.
        if (n == 99) throw _CXErrorModule<1>(OBJERR_NON_DISPONIBLE);
        m_nEtat = n;
    }
    // Valeur is handed through the stack level when the object has one.
    void vxGetPropIPile_Valeur(INiveauPile* pi) override {
        // The base version throws, so the push below is reached only when m_bAvecValeur is set.
        if (!m_bAvecValeur) CObjetAPCodeOBJ::vxGetPropIPile_Valeur(pi);
        pi->vEmpileEntier(m_nValeur);
    }
    // Type throws an error of its own when asked to.
    void xGet_PropType(CAny* pcl, const STProp* pst) override {
        // An error other than the not-available one, which exercises the separate path such errors
        // take through the readers.
        if (m_bTypeEnErreur) throw _CXErrorModule<1>(OBJERR_NON_DISPONIBLE);
        CObjetAPCodeOBJ::xGet_PropType(pcl, pst);
    }

    std::string sNom() const {
        std::string s;
        // Each character is narrowed to one byte, so test names should be ASCII to appear
        // unchanged in the journal.
        for (const wchar_t* p = pszGetName(); *p; ++p) s += static_cast<char>(*p);
        return s;
    }

    IVM* m_piVM = nullptr;
    SFenetre* m_pFen = nullptr;
    CObjetAPCodeOBJ* m_pclParent = nullptr;
    // A token from Widget, compared but never dereferenced: Widget(0) is 0x1000 and Widget(2) is
    // 0x1020, so tokens are distinct and not null.
    QWidget* m_pWidget = nullptr;
    // The three tables belong to the test and must outlive their use by the object.
    const int32_t* m_pEvenements = nullptr;
    const int32_t* m_pOptionnels = nullptr;
    const uint32_t* m_pMessages = nullptr;
    bool m_bEnEntree = false, m_bEnSortie = false, m_bEnModif = false, m_bAccepteEntreeEnCours = false;
    bool m_bColonne = false;
    bool m_bAccepteEntree = true, m_bAccepteSortie = true;
    bool m_bAvecValeur = false, m_bTypeEnErreur = false;
    int m_nEtat = 0;
    int m_nValeur = 0;
    // Not owned, and null turns logging off. Sharing one journal between the objects and the
    // environment records their events in a single order.
    std::vector<std::string>* m_pJournal;
};

// The environment: windows, focus, active window, resume-input request.
class CEnvironnementTest : public IEnvironnementObjet {
public:
    // A cast is enough because both window types stand for the same SFenetre.
    CFenPrincipale* pclGetFenPrincipale(CFenCommun* p) override { return reinterpret_cast<CFenPrincipale*>(p); }
    CObjetAPCodeOBJ* pclGetObjetFenetre(CFenPrincipale* p) override { return Fen(p).pclObjet; }
    bool bFenVivante(CFenPrincipale* p) override { return Fen(p).bVivante; }
    bool bFenPreExecutePcode(CFenPrincipale*, CObjetAPCodeOBJ*, int, int) override { return m_bPreExecute; }
    void SetFenCauseFocus(CFenPrincipale*, int n) override { m_nCause = n; }
    void SetFenCibleFocus(CFenPrincipale*, CObjetAPCodeOBJ* p) override { m_pclCible = p; }
    void AddRefFenCommun(CFenCommun* p) override { ++Fen(p).nRefs; }
    void ReleaseFenCommun(CFenCommun* p) override { --Fen(p).nRefs; }
    bool bFenCommunVivante(CFenCommun* p) override { return Fen(p).bVivante; }
    int nGetEtatFenCommun(CFenCommun* p) override { return Fen(p).nEtat; }
    CFenPrincipale* pclGetFenActive() override { return m_pclActive; }
    bool bSetFenActive(CFenPrincipale* p) override {
        // A refusal leaves the previously active window in place.
        if (!Fen(p).bActivable) return false;
        m_pclActive = p;
        return true;
    }
    QWidget* pGetWidgetRecoitFocus() override { return m_pRecoit; }
    void SetWidgetRecoitFocus(QWidget* p) override { m_pRecoit = p; }
    STSauvePRS stGetRepriseSaisie() override { return m_stReprise; }
    void SetRepriseSaisie(const STSauvePRS& st) override { m_stReprise = st; }
    QWidget* pGetFenetreFocus() override { return m_pFocus; }
    // Logs "widget", while ChampPrendFocus logs "focus" and the field's name, so the journal shows
    // which of the two routes moved the focus.
    void DonneFocus(QWidget* p) override {
        m_pFocus = p;
        if (m_pJournal) m_pJournal->push_back("widget");
    }
    CObjetAPCodeOBJ* pclGetChampDeWidget(QWidget* p) override {
        // Only fields that the test added to m_champs can be found; the first one holding the
        // widget wins.
        for (CObjetTest* pcl : m_champs)
            if (pcl->m_pWidget == p) return pcl;
        return nullptr;
    }
    void ChampPrendFocus(CObjetAPCodeOBJ* pcl) override {
        // The casts require the field to be a CObjetTest. The focus moves to its widget, so
        // pGetFenetreFocus agrees with the journal.
        m_pFocus = static_cast<CObjetTest*>(pcl)->m_pWidget;
        if (m_pJournal) m_pJournal->push_back("focus " + static_cast<CObjetTest*>(pcl)->sNom());
    }

    // Pointers to fields owned by the test, which must stay alive while the environment is in use.
    std::vector<CObjetTest*> m_champs;
    std::vector<std::string>* m_pJournal = nullptr;
    bool m_bPreExecute = true;
    int m_nCause = 0;
    CObjetAPCodeOBJ* m_pclCible = nullptr;
    CFenPrincipale* m_pclActive = nullptr;
    QWidget* m_pRecoit = nullptr;
    QWidget* m_pFocus = nullptr;
    STSauvePRS m_stReprise;
};

// Installs an environment for the scope of a test.
class CEnvironnementInstalle {
public:
    // Only the address is kept, so the environment must be declared before this object in order to
    // outlive it.
    explicit CEnvironnementInstalle(IEnvironnementObjet& env) { CObjetAPCodeOBJ::s_SetEnvironnement(&env); }
    // Sets null rather than the environment installed before, so these scopes must not be nested:
    // the end of the inner one would leave the outer without its environment.
    ~CEnvironnementInstalle() { CObjetAPCodeOBJ::s_SetEnvironnement(nullptr); }
};

}  // namespace objettest
