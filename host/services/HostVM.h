// The stand-in virtual machine's call interface (`IVM`) and the application
// procedures it hands out (`IAppelMethode`). Every operation the product
// names is implemented: the result of a language call (133), the call of a
// language function with its pushed arguments (67, 149, 230, result into the
// value given by 328), the calls of language procedures from SQL (a new call
// 12, value and column arguments 15 and 16, the call 67 by the numbers the
// stand-in resolver gave, the failing argument 329 and the last error 330),
// the reading of a running function's arguments (211), the multiple values
// a call hands back element by element (273 makes one as the call's result,
// 254 fills an element: the GUI module's name-and-object pairs)
// and the procedure calls of callbacks do real work (the virtual machine's
// own built-ins 297, 334 and 335 come registered, see
// EnregistreFonctionsInternes; slot 207 makes the painter's images and
// module 10's géoPosition and httpRequête objects; 336 serves compiled
// elements, HostElementsCompiles.h; 337 to 339 answer from registered event
// code; 371 to 379 (the refusal of openings, the current data-context
// object, the start and end of code, the object the code runs for, the older
// element loading call, thread contexts, the used window) keep what the
// module told them; 345 to 354, the application's state, count holds and answer
// what the test set; 360 to 370, the code contexts of windows and the
// persistence store, HostVMFenetre.cpp); the others answer null,
// 0 or false. Every call of either interface is written to a spy journal, in
// order, so that tests can check what a module asked of the virtual machine.
//
// The host has none of the modules' value code: values (`CAny`) that it must
// fill are handed to functions that the test registered, which fill them
// with the module's own code.
#pragma once
#include "base/abi/ITraceVM.h"  // the trace of slot 407
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <thread>
#include <set>
#include <tuple>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <initializer_list>
#include <vector>

#include "base/abi/IObjetAPCodeGenerique.h"
#include "base/abi/ISortieDocument.h"
#include "base/abi/IVM.h"

namespace kvhost {

// A result handed back by a language call or a member of an object.
struct CHostResultat {
    int nCode = 0;                   // result code (1 bool, 8 int, 9/14 int64, 12 real, 17 character, 16/121/130 string, 122 text,
                                     // 19 8-bit string, 28 binary, 30 image memo, 31/73 any value, 111 object,
                                     // 57/139/140 the module's objects by pointer, 112 an array: its
                                     // element count, -1 for none)
    int64_t nEntier = 0;
    double dReel = 0;
    std::wstring sTexte;             // texts; 30: the picture file the memo names
    std::string sOctets;             // 19 and 28, the bytes of a 30, and a binary or 8-bit value in a 31
    // 31: the value's type word (its Null flag included), its content in the
    // fields above by its type.
    uint16_t wTypeAny = 0;
    // 111: the object's IObjetComposante interface, with the reference the
    // module handed over (the reader takes it). 57, 139, 140: the module's
    // pointer to an object with code, a break or widget, a control (no
    // reference handed over).
    void* pObjet = nullptr;
    // A multiple value (nCode kCODE_MULTIPLE, slots 273 and 254: a name and
    // an object of the GUI module's functions): its elements, in order. A
    // control the call then handed back with code 140 is kept in pObjet
    // (the pair stays the result).
    std::vector<CHostResultat> valeurs;
    // 112: each element that is an object, as its IObjetComposante interface
    // with a reference the reader takes (null for the other elements).
    std::vector<void*> elementsObjets;
    static constexpr int kCODE_MULTIPLE = -1;
    // The error the call raised (level 1: none), read from the module's error object.
    uint32_t nErreurNiveau = 1;
    uint32_t nErreurCode = 0;
    std::wstring sErreurMessage;
};

// Error kinds the stand-in writes into a caller's error object (through
// RemplitErreurVM: level 3, the kind as user code).
enum : int {
    VMERR_PROCEDURE_INCONNUE = 1001,  // no procedure registered by that name
    VMERR_REFUS = 1002,               // the stand-in was told to refuse
    VMERR_ARGUMENT = 1003,            // no such argument of the running call
    VMERR_FONCTION_INCONNUE = 1004,   // no language function registered for 67
    VMERR_PARAMETRES = 1005,          // more parameters asked than pushed
    VMERR_FONCTION_ECHEC = 1006,      // a language function of 67 answered false
    VMERR_BIBLIOTHEQUE_ABSENTE = 1007,  // no library embedded under that resource (355)
    VMERR_PROCEDURE_ECHEC = 1008,     // a procedure declared failing answered 0 (an error of its code)
    VMERR_VARIABLE_INCONNUE = 1009,   // no variable registered by that name (408)
};

// A parameter pushed for a procedure call, as the stand-in records it.
struct CHostParametre {
    enum EGenre { CHAINE, CHAINE_CUR, ENTIER, ANY, CHAMP, TABLEAU, POINTEUR, CHAINE_A, REFERENCE };
    EGenre eGenre = CHAINE;
    std::wstring sTexte;             // CHAINE, CHAINE_CUR
    std::string sOctets;             // CHAINE_A: the 8-bit text as pushed
    int64_t nEntier = 0;             // ENTIER; ANY, REFERENCE: the value's type word when pushed
    const void* p = nullptr;         // ANY, CHAMP, TABLEAU, POINTEUR: the address pushed
    // REFERENCE: the caller's value, which the procedure may change, and
    // the flag that tells the caller the parameter was assigned.
    CAny* pReference = nullptr;
    int* pbAffecte = nullptr;
    // The procedure assigned the parameter (after changing *pReference).
    void MarqueAffecte() const {
        if (pbAffecte) *pbAffecte = 1;
    }
};

// A registered application procedure: receives the parameters of the call
// and the value given by SetResultatAppel (or null); answers the call's result.
using PFNHostProcedure = std::function<int(const std::vector<CHostParametre>&, CAny* pResultat)>;
// A registered language function for slot 67: receives the pushed arguments
// as wide texts and the value given by 328 (or null); answers true when it ran.
using PFNHostFonction = std::function<int(const std::vector<std::wstring>&, CAny* pResultat)>;
// An argument pushed for a language procedure called from SQL (slots 15
// and 16): a value (read during the call only), or a column given by the
// item's handle for the virtual machine and its array index.
struct CHostArgumentSQL {
    bool bColonne = false;
    const CAny* pValeur = nullptr;  // value argument
    void* hRubrique = nullptr;      // column argument
    int nIndice = -1;               // column argument: 1-based, -1 for none
};
// A language procedure that SQL calls by its component, function and syntax
// numbers (slot 67): receives the arguments, the value given by 328 (or
// null) and the virtual machine's error object, which it fills when it
// fails; answers true when it ran.
using PFNHostProcedureSQL =
    std::function<int(const std::vector<CHostArgumentSQL>&, CAny* pResultat, CXError* pclErreur)>;
// Fills a value with one argument of the running language function.
using PFNHostArgument = std::function<int(CAny* pValeur)>;
// The language's value assignment (slot 205) and variable making (slot 206),
// which need language structures and arrays the stand-in does not have: a
// test hands them its own.
using PFNHostAffecteVariable = std::function<int(CAny* pDestination, const CAny* pSource, CXError* pclErreur)>;
using PFNHostCreeVariable = std::function<int(const STDescriptionVariableVM& stDescription, CXError* pclErreur)>;

// The spy journal, shared by a virtual machine, its thread virtual machine
// and the procedures they hand out. Lines: "<vm>:<slot> <operation>(<args>)"
// for IVM, "proc <name>:<index> <operation>(<args>)" for IAppelMethode.
// The lines are kept end to end in blocks of text that never move: writing
// a line makes no allocation of its own, and emptying the journal keeps its
// first block for the lines that follow.
class CHostJournalVM {
public:
    void Ecrit(std::string_view sLigne) { EcritMorceaux({sLigne}); }
    // One line made of the pieces end to end.
    void EcritMorceaux(std::initializer_list<std::string_view> morceaux);
    // The line "<vm>:<slot> <operation>(<args>)" of a call, written in
    // place (the machines' calls write one each, codes run included).
    void EcritAppel(std::string_view sVM, int nSlot, std::string_view sOperation, std::string_view sArgs);
    std::vector<std::string> Lignes() const;
    void Efface();

private:
    static constexpr size_t TAILLE_BLOC = 64 * 1024;
    // Room for a line of n bytes (the mutex held), recorded as the next
    // line; the caller fills it.
    char* _pLigne(size_t n);
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<char[]>> m_blocs;   // of TAILLE_BLOC bytes
    std::vector<std::unique_ptr<char[]>> m_grands;  // a long line's own block
    size_t m_nLibreDernier = 0;                      // room left in the last block
    std::vector<std::string_view> m_lignes;          // into the blocks
};

class CHostProcedure;
class CHostVM;

// Event code run by slot 339, as the test registered it for an object's
// identity and an event number.
struct CHostExecutionCode {
    CHostVM* pVM = nullptr;          // the virtual machine that runs the code
    uint64_t nIdentite = 0;
    int nEvenement = 0;
    int nParametre = 0;              // the optional parameters pushed before the run
    void* piTraitement = nullptr;    // the object's event override, as given
    CAny* pResultat = nullptr;       // the value given by slot 9 before the run (the code's
                                     // return value, filled by the test's own code), or null
    CXError* pclErreur = nullptr;    // the caller's error object
    IObjetAPCode* piObjetCode = nullptr;  // the object the code runs for (slot 375), or null
    // The current child-window object of the open call frame (slot 381:
    // the module's object and its interface), or null.
    void* pFenetreFille = nullptr;
    IObjetAPCode* piFenetreFille = nullptr;
    // ---- super-control codes ----
    // The nParametre parameters pushed on the running machine before the
    // run, in push order (a value code's assigned value, event 43); the run
    // takes them off the machine. Valid during the run only.
    std::vector<CHostParametre> parametres;
    // ---- end super-control codes ----
    // Raises an error into the caller's error object: level 3, user code
    // nCode, the message. Without an error object nothing is raised.
    void LeveErreur(uint32_t nCode, const wchar_t* pszMessage) const;
    // The code's return value in the forms event code answers with (a
    // boolean, a 4-byte or an 8-byte integer, or any value): put into the
    // value the caller registered; nothing when it registered none (the
    // code's answer is then lost, as a real run's would be).
    void RepondBooleen(bool b) const;
    void RepondEntier4(int32_t n) const;
    void RepondEntier8(int64_t n) const;
    void Repond(const CAny& clValeur) const;
};
// Answers the run's result (true when the code ran).
using PFNHostCodeEvenement = std::function<int(CHostExecutionCode&)>;

class CHostVM;
// The virtual machine's own built-ins run by slot 67 (component 8): 297
// URL-encodes a text, 334 and 335 convert a date-time's text form between
// UTC and local time. Every virtual machine has them; a test may replace
// them with EnregistreFonction.
void EnregistreFonctionsInternes(CHostVM& vm);

// Reads a value that a module hands back by its result code (the value is
// read during the call: the module destroys it afterwards). False for a code
// the host does not read.
bool bLitValeurModule(const void* pValeur, int nCode, CHostResultat& r);

class CHostVM final : public IVM {
public:
    explicit CHostVM(std::string sNom = "vm", std::shared_ptr<CHostJournalVM> pJournal = nullptr);
    ~CHostVM();
    CHostVM(const CHostVM&) = delete;
    CHostVM& operator=(const CHostVM&) = delete;

    // ---- Procedure calls of callbacks (slots 0-12, 14) ----
    IAppelMethode* piTrouveProcedure(const wchar_t* pszNom, void* pReserve, CXError* pclErreur) override;
    // Slot 405, the dynamic-object sources by name (host/vm/HostSourcesMosa.h)
    IObjetBase* piGetObjetSourceParNom(const wchar_t* pszNom, CXError* pclErreur) override;
    int bEmpileChaine(const wchar_t* psz, CXError* pclErreur) override;
    int bEmpileChaine_Cur(const wchar_t* psz, CXError* pclErreur) override;
    int bEmpileEntier(int n, CXError* pclErreur) override;
    int bEmpileAny(const CAny* pclValeur, CXError* pclErreur) override;
    int bEmpileChamp(IObjetAPCode* piChamp, CXError* pclErreur) override;
    int bEmpileTableau(IKLTableau* piTableau, CXError* pclErreur) override;
    int bSetCallingObject(IObjetAPCode* piObjet, CXError* pclErreur) override;
    void PrepareAppel() override;
    void SetResultatAppel(CAny* pclResultat) override;
    void DepileParametres(int nNbParametre) override;
    void LibereVMPourAppel() override;
    void PrepareNouvelAppel() override;
    intptr_t nGetInfo(int nInfo, int nItem, IVM* piVM) override;
    IVM* piGetVMThread(int eKind, const wchar_t* pszNom, IAppelMethode** ppiProcedure, CXError* pclErreur) override;
    // Slot 14 with this kind and no procedure name answers the context
    // of the calling thread: a machine of its own for each thread that asks
    // ("<vm>.ctx<n>", made on its first request and kept with this one),
    // refused like the others by SetSansVMThread; *ppiProcedure is left as
    // it is.
    static constexpr int KIND_CONTEXTE_THREAD = 15;

    // ---- Slots named by the product ----
    int nGetLangueCourante() override;
    int bAppelleFonction(int nComposante, int nFonction, int nZero, int nNbArgument, CXError* pclErreur) override;
    int nNotifie(void* pContexte, int n1, int n2) override;
    // 96: the answer set for that question (SetReponseQuestion), 0 otherwise.
    int nQuestionVM(int nQuestion) override;
    IVMData* piGetVMData() override;
    void* hGetFenetreParent() override;
    int bArgumentAbsent(int nArgument, uint32_t nIdAppel) override;
    int nStockeResultat(uint32_t nSlot, const void* pValeur, int nCode) override;
    int bEmpileArgumentW(const wchar_t* psz) override;
    // Slot 406: a value argument for 67, kept as a copy; the function
    // receives its text (empty when it has none) at its position and reads
    // the value itself with pclValeurArgument.
    int bEmpileArgumentAny(const CAny* pclValeur) override;
    void* piGetContextePage() override;
    INQContextExtended* piGetContexteBase(CXError* pclErreur) override;
    int nRenvoieValeurPropriete(void* pContexte, const void* pValeur, int nCode) override;
    void* piGetApercu(int n) override;
    IKLTableau* piNouveauTableau(int n) override;
    int bAffecteVariable(CAny* pclDestination, const CAny* pclSource, CXError* pclErreur) override;
    int bCreeVariable(const void* pDescription, CXError* pclErreur) override;
    void* piCreeObjet(void* piType, CXError* pclErreur) override;
    IImageLoader* piGetImageLoader() override;
    int bLitArgument(int nArgument, uint32_t nMotContexte, CAny* pclValeur, CXError* pclErreur) override;
    int bEmpileArgumentA(const char* psz) override;
    int nAvantFenetre() override;
    int nNotifieErreur(CXError* pclErreur) override;
    // 244: calls the callback for each element set for that kind
    // (SetElementsApplication), in order, until it answers false; true when
    // every element was handed over.
    int bEnumereElement(int nGenre, IEnumerationElement* piEnumeration) override;
    int bSetValeurMultiple(void* pMultiple, int nIndice, const void* pValeur, int nCode) override;
    void* piNouveauMultiple(uint32_t nIdAppel, int nNbValeur) override;
    int bRecoitResultat(CAny* pclResultat) override;
    // ---- Language procedures called from SQL (slots 12, 15, 16, 67, 328-330) ----
    int bEmpileColonne(void* hRubrique, int nIndice) override;
    int bEmpileValeur(const CAny* pclValeur, int n1, int n2) override;
    void SetArgumentEnErreur(int nArgument) override;
    CXError* pclGetDerniereErreur() override;
    int nRequeteElement(STRequeteElementVM* pstRequete, CXError* pclErreur) override;
    // ---- Variables of other modules (slots 334, 335), held as texts ----
    int bLitVariableComposante(int nModule, int nVariable, int nIndice, CAny* pclValeur, CXError* pclErreur) override;
    int bAffecteVariableComposante(int nModule, int nVariable, int nIndice, const CAny* pclValeur,
                                   CXError* pclErreur) override;
    // ---- Compiled elements (slot 336): HostElementsCompiles.h ----
    CXError* pclChargeElement(STVMDataRequeteFichier* pstRequete) override;
    // ---- Event code (slots 337 to 339), from the codes registered below ----
    int bCodeExiste(uint64_t nIdentite, int nEvenement, void* piTraitement) override;
    const void* pGetCode(uint64_t nIdentite, int nEvenement, uint32_t* pnTaille) override;
    int bExecuteCode(uint64_t nCode, int nEvenement, void* piTraitement, CXError* pclErreur, int nParametre,
                     int nZero) override;
    // ---- The bracket of a module's own calls (slots 340 to 342) ----
    // Journalled in order. Mode 1 (342) answers a new counted object for the
    // call (the caller's reference); mode 0 answers null.
    void DebutAppelFonctionObjet() override;
    void FinAppelFonctionObjet() override;
    CKVUnknown* piModeAppelFonctionObjet(int nMode) override;
    // The language's assertion switch that built-in 134 sets (on when the
    // virtual machine starts), and the objects of 342 still alive.
    bool bAssertionsActives() const { return m_bAssertions.load(); }
    void SetAssertionsActives(bool b) { m_bAssertions = b; }
    static int s_nGetObjetsAppelVivants();
    // ---- Timer ticks and generic actions (slots 343, 344) ----
    // Journalled with their arguments; each then calls the test's function
    // (when set) outside any lock, so that it may call the module back.
    void OnTimerVM(void* pDonneeTimer, int n1, int n2, int n3) override;
    unsigned long dwActionGenerique(unsigned int nAction, unsigned long nArgument) override;
    void SetOnTimer(std::function<void(void* pDonneeTimer)> pfn);
    void SetActionGenerique(std::function<unsigned long(unsigned int nAction, unsigned long nArgument)> pfn);
    // ---- Libraries embedded in modules (slot 355) ----
    // Journalled with the resource's type and number. Without a library
    // registered for that resource the answer is an error (kind
    // VMERR_BIBLIOTHEQUE_ABSENTE); a registered one answers null (loaded).
    CXError* pclChargeBibliothequeRessource(const wchar_t* pszNom, wchar_t* pszSortie,
                                            const STRessourceBibliothequeVM* pstRessource) override;
    void EnregistreBibliothequeRessource(const std::wstring& sType, int nRessource, bool bPresente = true);
    // ---- Language information and run-time error display (slots 356, 357) ----
    // The language information is the test's (null unless set); each error
    // shown is kept (its code).
    IInfoLangue* piGetInfoLangue(int n1, int n2) override;
    int nAfficheErreurExecution(CXError* pclErreur, int nZero) override;
    // ---- Queries of the application and the database context (358, 359) ----
    // 358 answers the query registered under that name (case ignored);
    // 359 keeps the context, which 173 then answers.
    IDescriptionRequeteKL* piGetDescriptionRequete(const wchar_t* pszNom) override;
    void SetContexteBase(INQContextExtended* piContexte) override;
    // A query of the application: its name and the name the engine knows
    // its result by. Registering again replaces it.
    void EnregistreRequete(const std::wstring& sNom, const std::wstring& sNomEffectif);
    INQContextExtended* piContexteBase() const { return m_piContexteBase; }
    void SetInfoLangue(IInfoLangue* pi) { m_piInfoLangue = pi; }
    const std::vector<unsigned>& ErreursAffichees() const { return m_erreursAffichees; }
    // ---- The application's state (slots 345 to 352) ----
    // Holds taken and released are counted (and journalled); the other
    // answers are the test's settings: the error-handling mode, the state
    // queries by number (0 unless set), the project information (present
    // unless a test removes it: version, translation of open windows, the
    // animation settings it was handed), the module objects by module number,
    // the mode queries by question, and the character-set answer (each
    // character set asked is kept).
    int nPrendVM() override;
    int nRelacheVM() override;
    int nGetModeGestionErreur() override;
    int nGetEtat(int nEtat, int nZero) override;
    IInfoProjetVM* piGetInfoProjet(int nGenre) override;
    void* pGetObjetComposante(int nModule) override;
    int nGetMode(int nQuestion) override;
    int nChangeAlphabet(int nCharset) override;
    int nGetNbPrises() const { return m_nPrises.load(); }
    void SetModeGestionErreur(int n) { m_nModeGestionErreur = n; }
    void SetEtat(int nEtat, int nReponse) { m_etats[nEtat] = nReponse; }
    void SetMode(int nQuestion, int nReponse) { m_modes[nQuestion] = nReponse; }
    void SetObjetComposante(int nModule, void* p) { m_objetsComposante[nModule] = p; }
    void SetReponseAlphabet(int n) { m_nReponseAlphabet = n; }
    const std::vector<int>& AlphabetsDemandes() const { return m_alphabetsDemandes; }
    struct CInfoProjet final : IInfoProjetVM {
        int nVersion = 10;
        bool bTraduit = false;
        std::vector<int> animations;  // the values handed to the animation entry
        int nGetVersion() override { return nVersion; }
        int bTraduitFenetresOuvertes() override { return bTraduit ? 1 : 0; }
        void InitParamAnimation(int n) override { animations.push_back(n); }
    };
    CInfoProjet& InfoProjet() { return m_infoProjet; }
    void SetSansInfoProjet(bool b) { m_bSansInfoProjet = b; }
    // ---- Components (slots 353, 354): the test's own, by name ----
    struct CComposant final : IComposantVM {
        std::set<IVM*> vms;                 // the virtual machines that run its code
        IComposantVM* piParent = nullptr;
        int bEstMaVM(IVM* piVM) override { return vms.count(piVM) ? 1 : 0; }
        IComposantVM* piGetComposantParent() override { return piParent; }
    };
    IComposantVM* piGetComposant() override;
    IComposantVM* piGetComposantDeNom(const wchar_t* pszNom) override;
    void SetComposant(IComposantVM* pi) { m_piComposant = pi; }
    void SetComposantDeNom(const std::wstring& sNom, IComposantVM* pi) { m_composants[sNom] = pi; }
    // ---- The code contexts of windows (slots 360 to 370) ----
    // 360 makes a child context sharing the journal, named "<vm>.fen<n>",
    // whose event code, language, module objects and persistence store are
    // the application machine's (the root's); contexts stay alive, released
    // or not, until the machine that made them is destroyed. Knobs and
    // records are the root's.
    IVM* piCreeContexteFenetre(IVM* piVMAppelant, int nMode, uint64_t nHandleCode, STKLAppel* pstAppel) override;
    int bAttacheObjet(void* pObjet, CXError* pclErreur) override;
    void NotifieFin(int nNotice) override;
    void LibereContexte() override;
    void DebutBoucleModale() override;
    void FinBoucleModale() override;
    void NotifieApresInit(void* pFenetre) override;
    void DebutAppel() override;
    void FinAppel() override;
    void VideCache() override;
    IStockPersistanceVM* piGetStockPersistance() override;
    // ---- super-control codes ----
    // 383: a sub-context, named "<vm>.sc<n>", made and recorded as 360's
    // contexts are (the same record, with its mode and creation context,
    // bSousContexte set), bound, notified, released and refused (the same
    // knob) through 361 to 363 alike; its calls go to the shared journal
    // under its own name, so tests see which context ran an object's code.
    IVM* piCreeSousContexte(IVM* piVMAppelant, int nMode, void* pContexteCreation) override;
    // ---- end super-control codes ----
    // ---- internal window codes ----
    // 384: the sharing test answers the knob (off by default); 385 hands
    // the test's returned value (none unless set). Both journalled; the
    // knobs are each machine's own.
    int bAccepteContexteNQPartage(IVM* piVMAutre) override;
    int bGetValeurRenvoyee(CAny* pclValeur) override;
    void SetAccepteContexteNQPartage(bool b) { m_bAccepteContexteNQPartage = b; }
    void SetValeurRenvoyee(std::function<int(CAny*)> pfn) { m_pfnValeurRenvoyee = std::move(pfn); }
    // ---- end internal window codes ----
    // ---- run-time controls ----
    // 386: the creation check answers the knob (0, creation allowed, by
    // default); each machine has its own.
    int nVerifieCreationObjet() override { return m_nRefusCreationObjet; }
    void SetRefusCreationObjet(int n) { m_nRefusCreationObjet = n; }
    // ---- end run-time controls ----
    // ---- Multitache and the end of the program (HostVMSysteme.cpp) ----
    // 387, 388 and 389 journalled (389 with the code and the message).
    void DebutMultitache() override;
    void FinMultitache() override;
    void ArreteApplication(int nCode, const wchar_t* pszMessage) override;
    // ---- end Multitache ----
    // ---- objects by full name ----
    // 390 answers the object registered under that full name (case
    // ignored; journalled), null for any other. The table is the root's:
    // a window's context answers as its application machine. Registering
    // null takes the name off.
    IObjetAPCode* piGetObjetParNomComplet(const wchar_t* pszNomComplet) override;
    void EnregistreObjetNomComplet(const std::wstring& sNomComplet, IObjetAPCode* piObjet);
    // A control of a window (family 0) or of a page (family 1), with its
    // object identifier (7 a list box) and its rows: row i (1-based) is a
    // sub-object whose address the gates' property tables are keyed on.
    // The test keeps it alive while it is registered.
    class CObjetNomme final : public IObjetAPCodeGenerique {
    public:
        CObjetNomme(int nFamille, int nIDObjet, int nNbLigne) : m_nFamille(nFamille), m_nIDObjet(nIDObjet) {
            for (int i = 0; i < nNbLigne; ++i) m_lignes.push_back(std::make_unique<int>(i + 1));
        }
        void* PICreeSousObjetIndice(int nIndice, CXError*) override {
            return nIndice >= 1 && nIndice <= static_cast<int>(m_lignes.size()) ? m_lignes[nIndice - 1].get()
                                                                                 : nullptr;
        }
        int eGetFamille() override { return m_nFamille; }
        int nGetIDObjet() override { return m_nIDObjet; }
        // The row sub-object i (1-based), null outside the rows.
        void* pLigne(int i) { return PICreeSousObjetIndice(i, nullptr); }
        void* pObjet() { return static_cast<IObjetAPCodeGenerique*>(this); }

    private:
        int m_nFamille, m_nIDObjet;
        std::vector<std::unique_ptr<int>> m_lignes;
    };
    void EnregistreObjet(const std::wstring& sNomComplet, CObjetNomme* pclObjet) {
        EnregistreObjetNomComplet(sNomComplet, reinterpret_cast<IObjetAPCode*>(
                                                   pclObjet ? static_cast<IObjetAPCodeGenerique*>(pclObjet) : nullptr));
    }
    // ---- end objects by full name ----
    // ---- menu handler ----
    // 391 is journalled with the marker, the path and the ID; it answers
    // the knob (0 by default).
    int bExecuteGestionnaireMenu(IObjetAPCode* piOption, const wchar_t* pszMarque, const wchar_t* pszChemin,
                                 int nIdOption) override;
    void SetGestionnaireMenu(int b) { m_bGestionnaireMenu = b; }
    // ---- end menu handler ----
    // ---- telemetry (HostVMTelemetrie.cpp) ----
    // 392 answers the switch (off by default); 393 hands the recorder with
    // one more reference, 394 new parameters of this context (count 1,
    // inactivity period 60 s by default); each answers null when the test
    // says so. All journalled; the recorder's calls go to the journal as
    // "tlm:<slot> <operation>(<args>)" (handles named h1, h2... in order of
    // making), the parameters' as "param <vm>:<slot> <operation>(<args>)".
    // Knobs and the recorder are the root's: a window's context answers as
    // its application machine.
    int bTelemetrieActive() override;
    IEnregistreurTelemetrie* piGetEnregistreurTelemetrie() override;
    IParamTelemetrieVM* piGetParamTelemetrie() override;
    void SetTelemetrieActive(bool b);
    void SetSansEnregistreurTelemetrie(bool b);
    void SetSansParamTelemetrie(bool b);
    void SetPeriodeInactiviteTelemetrie(int nSecondes);
    // References on the recorder (1: the machine's own only; 0 before the
    // first 393).
    int nGetRefsEnregistreurTelemetrie();
    // Handles and parameters alive in the process (leak checks).
    static int s_nGetObjetsTelemetrieVivants();
    // ---- end telemetry ----
    // ---- telemetry results (HostInterrogationTLM.h) ----
    // 400 answers the procedure registered (EnregistreProcedure) under
    // "<collection>.<procedure>", as slot 0 does; the texts then pushed for
    // the parameters that SetParametresSecrets names for it are journalled
    // as "***". 401 pushes a pointer parameter (POINTEUR), journalled as
    // "ptr" or "null". 402 answers the knob (0 by default). All journalled.
    IAppelMethode* piTrouveProcedureCollection(const wchar_t* pszCollection, const wchar_t* pszProcedure,
                                               CXError* pclErreur) override;
    int bEmpilePointeur(void* p, CXError* pclErreur) override;
    int nAfficheResultatTlm(int nQuestion) override;
    void SetAfficheResultatTlm(int n) { m_nAfficheResultatTlm = n; }
    // ---- procedure parameters ----
    // 403 pushes an 8-bit text (CHAINE_A, journalled with its bytes above
    // 127 as \xNN); 404 a value by reference (REFERENCE, journalled with its
    // type word), whose flag the procedure sets (MarqueAffecte).
    int bEmpileChaineA(const char* psz, CXError* pclErreur) override;
    int bEmpileReference(CAny* pclValeur, int* pbAffecte, CXError* pclErreur) override;
    // ---- end procedure parameters ----
    // The parameters (from 0, in push order) of a collection's procedure
    // ("<collection>.<procedure>") whose texts the journal never shows.
    void SetParametresSecrets(const std::wstring& sProcedure, std::set<int> parametres);
    // ---- end telemetry results ----
    // What a context was made with and what happened to it.
    struct SContexteFenetre {
        CHostVM* pContexte = nullptr;
        bool bSousContexte = false;            // made by 383
        void* pContexteCreation = nullptr;     // 383's creation context
        IVM* piAppelant = nullptr;
        int nMode = 0;
        uint64_t nHandleCode = 0;
        STKLAppel* pstAppel = nullptr;
        void* pObjet = nullptr;        // attached now (null after the detaching)
        bool bAttache = false;         // was attached once
        std::vector<int> notices;      // 362's values, in order
        bool bLibere = false;
    };
    // The contexts this machine made, in order (copies).
    std::vector<SContexteFenetre> ContextesFenetre() const;
    // The context's own record (a context's parent knows it); null for a machine not made by 360.
    CHostVM* pGetParentContexte() const { return m_pParentContexte; }
    int nGetNbContextesVivants() const;
    // Forgets every window context and sub-context once all were given back
    // (363), their machines with them, and the persistence store's closed
    // blocks, so that the records of a long run (a fuzz target opening
    // windows input after input) do not grow. False, nothing forgotten,
    // while a context is alive.
    bool bOublieContextesRendus();
    // Knobs: 360 answers null; 361 refuses (user code, message) while set.
    void SetRefuseContexte(bool b) { m_bRefuseContexte = b; }
    void SetRefuseAttache(bool b, uint32_t nCode = 0, std::wstring sMessage = std::wstring()) {
        m_bRefuseAttache = b;
        m_nCodeRefusAttache = nCode;
        m_sMessageRefusAttache = std::move(sMessage);
    }
    // The current language (slot 17).
    void SetLangueCourante(int n) { m_nLangueCourante = n; }
    // ---- The groupware's questions and the application's elements (96, 244) ----
    void SetReponseQuestion(int nQuestion, int nReponse) { m_reponsesQuestion[nQuestion] = nReponse; }
    struct SElementApplication {
        std::wstring sElement, sFenetre;
        unsigned nOptions = 0;
    };
    void SetElementsApplication(int nGenre, std::vector<SElementApplication> elements) {
        m_elementsApplication[nGenre] = std::move(elements);
    }
    // The persistence store (370): present unless removed; each block kept.
    struct SBlocPersistance {
        std::wstring sNom, sChemin;
        uint32_t nValeur = 0;
        bool bFerme = false;
    };
    std::vector<SBlocPersistance> BlocsPersistance() const;
    void SetSansStockPersistance(bool b) { m_bSansStock = b; }
    // ---- Opening windows and running event code (slots 371 to 379) ----
    // The root's knobs and records (a window's context answers as its
    // application machine), each call journalled.
    // 371: the refusal test answers 1 while SetOuvertureRefusee is on.
    int nOuvertureFenetreRefusee() override;
    // 372: the current data-context object set by SetObjetContexteCourant
    // (null until then, and after a kind below 0).
    IObjetContexteVM* piGetObjetContexteCourant() override;
    // 373, 374: counted; the depth (started and not ended) is kept.
    void DebutCode() override;
    void FinCode() override;
    // 375: kept as the current object, and each one given in order; the run
    // of 339 hands the current one to the test's code (CHostExecutionCode).
    void SetObjetCode(IObjetAPCode* piObjet) override;
    // 376: the older element loading call, served and recorded with the
    // compiled elements (HostElementsCompiles.h).
    CXError* pclChargeElementAncien(int nZero, const wchar_t* pszNom, CKVBuffer* pclBloc, int nType,
                                    int nZero2) override;
    // 377, 378: a context of the current thread (a token) unless refused,
    // then ended; the contexts alive are counted.
    void* piDebutContexteThread(CXError* pclErreur) override;
    void FinContexteThread(void* pContexte) override;
    // 379: each name kept.
    void NotifieFenetreUtilisee(const wchar_t* pszNom) override;
    // 380 to 382: call frames counted with their depth; the current
    // child-window object kept (and each one given, in order), handed to
    // the test's code run by 339.
    void DebutCadreAppel() override;
    void SetFenetreFilleCourante(void* pObjet, IObjetAPCode* piInterface) override;
    void FinCadreAppel() override;
    void SetOuvertureRefusee(bool b) { _Racine().m_bOuvertureRefusee = b; }
    void SetObjetContexteCourant(int nGenre, INQContextExtended* piContexte = nullptr);
    void SetRefuseContexteThread(bool b, uint32_t nCode = 0, std::wstring sMessage = std::wstring());
    struct SSuiviCode {
        int nDebuts = 0;                      // 373 calls
        int nFins = 0;                        // 374 calls
        int nProfondeur = 0;                  // started and not ended
        int nProfondeurMax = 0;
        std::vector<IObjetAPCode*> objets;    // 375's objects, in order
        IObjetAPCode* piObjet = nullptr;      // the current one
        int nContextesThread = 0;             // 377 tokens not yet ended
        std::vector<std::wstring> fenetresUtilisees;  // 379
        int nCadresOuverts = 0;               // 380 calls
        int nCadresFermes = 0;                // 382 calls
        int nProfondeurCadre = 0;             // opened and not closed
        void* pFenetreFille = nullptr;        // 381: the current child-window object
        IObjetAPCode* piFenetreFille = nullptr;
        std::vector<void*> fenetresFilles;    // 381's objects, in order (null resets too)
    };
    SSuiviCode SuiviCode() const;

    // ---- Warnings of writes without integrity (slots 331, 332) ----
    // The switch (off unless a test sets it), and the sink: each warning
    // posted is kept (its user error code and message).
    int bAvertissementsIntegrite() override;
    void PosteAvertissement(CXError* pclAvertissement) override;
    // ---- Drawing permission and run-time warnings of modules (slots 395, 396) ----
    // Drawing is allowed unless a test forbids it; run-time warnings are
    // wanted when a test asks for them (every code, or the codes it lists).
    int bDessinInterdit() override;
    int bAvertissementExecVoulu(int nModule, int nCode) override;
    void SetDessinInterdit(bool b) { m_bDessinInterdit = b; }
    void SetAvertissementsExec(bool b) { m_bAvertissementsExec = b; }

    // ---- Results of language calls (slot 133) ----
    bool bGetResultat(uint32_t nSlot, CHostResultat& out) const;
    // The same, and the result is forgotten.
    bool bPrendResultat(uint32_t nSlot, CHostResultat& out);
    // ---- Results of members of objects (slot 181), by call context ----
    // Takes the result handed back with that context (false when none was).
    bool bPrendResultatContexte(const void* pContexte, CHostResultat& out);
    // The arguments that count as absent (slot 126) for a call identifier
    // (1-based); an empty list clears them.
    void SetArgumentsAbsents(uint32_t nIdAppel, std::vector<int> arguments);
    void Efface();

    // ---- What tests set ----
    // Procedures found by name (slots 0 and 14); bValide is the procedure's
    // validity answer.
    void EnregistreProcedure(const std::wstring& sNom, PFNHostProcedure pfn, bool bValide = true);
    // ---- procedure parameters ----
    // The declared type codes of a registered procedure's parameters, from
    // the first (IAppelMethode 6 answers them; 0 past the end). With
    // bEchecAvecErreur, a call the procedure answers 0 writes kind
    // VMERR_PROCEDURE_ECHEC into the caller's error object, as an error
    // raised in the application's code. Procedures found afterwards see it.
    void DeclareParametres(const std::wstring& sNom, std::vector<int> types, bool bEchecAvecErreur = false);
    // The call contexts procedures handed out (IAppelMethode 3) and those
    // handed back (slot 11) on this virtual machine.
    struct SSuiviAppels {
        int nDonnes = 0;
        int nRendus = 0;
    };
    SSuiviAppels SuiviAppels() const;
    // ---- end procedure parameters ----
    // Procedures that SQL calls through slot 67 with the numbers its
    // resolver gave; they take precedence over the functions below.
    void EnregistreProcedureSQL(int nComposante, int nFonction, int nSyntaxe, PFNHostProcedureSQL pfn);
    // Knob: the push of the argument of that zero-based index (slots 15 and
    // 16) refuses, with the virtual machine's last error set when bAvecErreur;
    // -1 (the default) refuses none.
    void SetRefuseArgumentSQL(int nArgument, bool bAvecErreur = true) {
        m_nArgumentRefuse = nArgument;
        m_bRefusAvecErreur = bAvecErreur;
    }
    // The failing argument told by slot 329, -1 when none was.
    int nGetArgumentEnErreur() const { return m_nArgumentEnErreur; }
    // Language functions run by slot 67.
    void EnregistreFonction(int nComposante, int nFonction, PFNHostFonction pfn);
    // During a language function's run: the value pushed by slot 406 at
    // argument i (0-based) of the call; null for a text argument, outside
    // the arguments or outside a call.
    const CAny* pclValeurArgument(size_t i) const;
    // The file-selection functions of component 8 (HostVMSelectionFichier.cpp):
    // 186 (the plain save-as selection, 6 parameters) and 488 (the one through
    // a window, 8 parameters) answer the scripted text as a wide text (empty:
    // the user cancelled) and record their parameters; another count fails.
    struct SSelectionFichier {
        int nFonction = 0;
        std::vector<std::wstring> parametres;
    };
    void SetReponseSelectionFichier(std::wstring sReponse);
    std::vector<SSelectionFichier> SelectionsFichier() const;
    // The arguments of the running language function (slot 211), 1-based,
    // for the call context word nMotContexte.
    void SetArguments(uint32_t nMotContexte, std::vector<PFNHostArgument> arguments);
    // The value assignment (205) and the variable making (206); unset (the
    // default): both answer false.
    void SetAffecteVariable(PFNHostAffecteVariable pfn);
    void SetCreeVariable(PFNHostCreeVariable pfn);
    // Knobs: pushes refuse; procedures give no virtual machine for a call;
    // no virtual machine is reserved for threads.
    void SetRefuseEmpile(bool b) { m_bRefuseEmpile = b; }
    void SetSansVMPourAppel(bool b) { m_bSansVMPourAppel = b; }
    void SetSansVMThread(bool b) { m_bSansVMThread = b; }
    // The output interface that information query 14 (item 0) answers; null
    // (the default) for none.
    void SetSortieDocument(ISortieDocument* pi) { m_piSortieDocument = pi; }
    // The application's string mode answered to information code 15 (3 Unicode
    // by default; 1 and 2 ANSI compatibility).
    void SetModeChaine(int n) { m_nModeChaine = n; }
    // Integrity warnings switched on or off (slot 331).
    void SetAvertissementsIntegrite(bool b) { m_bAvertissementsIntegrite = b; }

    // Variables of other modules (index -1 for a plain variable): a value,
    // the value held ("" when none), and the knob that makes a variable
    // unreadable and unassignable (module 10's variable 164 switches the
    // contact fields off).
    void SetVariableComposante(int nModule, int nVariable, int nIndice, const std::wstring& s);
    std::wstring sGetVariableComposante(int nModule, int nVariable, int nIndice = -1) const;
    void SetVariableIllisible(int nModule, int nVariable, bool b);

    // Event code for (identity, event number, 16 bits): "code exists"
    // (337) answers true, the compiled code (338) is the 4-byte predefined
    // action word when nActionPredefinie is not 0 and empty otherwise, and
    // the run (339) calls pfn, outside any lock, so that it may call modules
    // through the driver and run further code (nested). Registering again
    // replaces the code.
    void EnregistreCodeIdentite(uint64_t nIdentite, int nEvenement, PFNHostCodeEvenement pfn,
                                uint32_t nActionPredefinie = 0);
    // The same by full name ("FEN_Saisie.BTN_OK"), the identity taken from
    // the compiled elements' side table (HostElementsCompiles.h); false when
    // the table has no such object or declares no code for the event.
    bool EnregistreCode(const std::wstring& sNomComplet, int nEvenement, PFNHostCodeEvenement pfn,
                        uint32_t nActionPredefinie = 0);
    void EffaceCodes();
    // Forgets the code of one (identity, event).
    void EffaceCode(uint64_t nIdentite, int nEvenement);

    // ---- What tests read ----
    std::vector<std::string> Journal() const { return m_pJournal->Lignes(); }
    // The warnings posted through slot 332, in order.
    struct SAvertissement {
        unsigned nCode = 0;
        std::wstring sMessage;
    };
    std::vector<SAvertissement> Avertissements() const;
    void EffaceJournal() { m_pJournal->Efface(); }
    // Parameters pushed and not consumed by a call or dropped.
    int nGetNbParametre() const;
    // The virtual machine reserved for threads, once one was asked for.
    CHostVM* pGetVMThread() const { return m_pVMThread.get(); }
    // Procedure objects alive in the process (leak checks).
    static int s_nGetProceduresVivantes();

    // ---- The application's variables by name (slot 408) ----
    // The test's own variable objects, answered by name (kept, not owned:
    // the test keeps them alive; their LibereVariable is the test's).
    void EnregistreVariable(const std::wstring& sNom, IKLVariable* piVariable);
    IKLVariable* piGetVariableParNom(const wchar_t* pszNom, CXError* pclErreur) override;

    // ---- The machine's directories (slot 409) ----
    // Kind 6 (universal replications) is the process's working directory
    // when first asked, with its separator, unless SetRepertoire gave
    // another; any other kind is null unless given.
    void SetRepertoire(int nGenre, const std::wstring& sRepertoire);
    const wchar_t* pszGetRepertoire(int nGenre) override;

    // ---- The trace (slot 407, HostVMTrace.cpp) ----
    // Off until a test turns it on: slot 407 then answers the machine's
    // trace, which records every event it is sent, in order.
    struct SEvenementTrace {
        std::wstring sObjet;
        int nEvenement = 0;
        std::wstring sNom, sDetail;
    };
    void SetTraceActive(bool b);
    ITraceVM* piGetTrace() override;
    std::vector<SEvenementTrace> EvenementsTrace() const;
    void EffaceTrace();

private:
    std::map<int, std::wstring> m_repertoires;  // by kind, each ending with '/'
    class CTraceHote final : public ITraceVM {
    public:
        void EnvoieEvenement(const wchar_t* pszObjet, int nEvenement, const wchar_t* pszNom,
                             const wchar_t* pszDetail) override;
        mutable std::mutex m_mutex;
        std::vector<SEvenementTrace> m_tab;
    };
    CTraceHote m_clTrace;
    bool m_bTraceActive = false;

public:

private:
    friend class CHostProcedure;
    void _Journal(int nSlot, const char* pszOperation, const std::string& sArgs = std::string());
    // The application's machine: the first one up the contexts' parents.
    CHostVM& _Racine() { return m_pParentContexte ? m_pParentContexte->_Racine() : *this; }
    class CStockPersistance final : public IStockPersistanceVM {
    public:
        explicit CStockPersistance(CHostVM& vm) : m_vm(vm) {}
        void OuvreBloc(const wchar_t* pszNom, uint32_t nValeur, const wchar_t* pszChemin) override;
        void FermeBloc() override;

    private:
        CHostVM& m_vm;
    };
    SContexteFenetre* _pInfoContexte();
    int _bEmpile(int nSlot, const char* pszOperation, CHostParametre p, const std::string& sArgs, CXError* pclErreur);
    CHostProcedure* _pCreeProcedure(const wchar_t* pszNom, CHostVM* pVMAppel, CXError* pclErreur);
    // Runs a procedure with the last n parameters pushed on this virtual machine.
    int _bExecute(const PFNHostProcedure& pfn, int nNbParametre, CXError* pclErreur);

    std::string m_sNom;
    std::shared_ptr<CHostJournalVM> m_pJournal;
    int m_bGestionnaireMenu = 0;  // answer of 391

    mutable std::mutex m_mutex;
    std::map<uint32_t, CHostResultat> m_resultats;
    // Multiple values being filled (slot 273 made them, slot 254 fills
    // them): the result slot each is the result of.
    std::map<const void*, uint32_t> m_multiples;
    std::map<const void*, CHostResultat> m_resultatsContexte;
    std::map<uint32_t, std::vector<int>> m_absents;
    struct CProcedure {
        PFNHostProcedure pfn;
        bool bValide = true;
        std::vector<int> types;         // declared parameter types
        bool bEchecAvecErreur = false;  // a 0 answer fills the caller's error
    };
    SSuiviAppels m_suiviAppels;
    std::map<std::wstring, CProcedure> m_procedures;
    std::map<std::wstring, IKLVariable*> m_variablesParNom;
    std::map<std::pair<int, int>, PFNHostFonction> m_fonctions;
    std::wstring m_sReponseSelection;
    std::vector<SSelectionFichier> m_selections;
    void _EnregistreSelectionFichier();
    struct CCodeEvenement {
        std::shared_ptr<PFNHostCodeEvenement> pfn;
        std::string sCode;  // the compiled code's bytes: the predefined action word, or none
    };
    std::map<std::pair<uint64_t, int>, CCodeEvenement> m_codes;
    class CHostRequete;
    std::map<std::wstring, std::unique_ptr<CHostRequete>> m_requetes;  // by upper-case name
    INQContextExtended* m_piContexteBase = nullptr;
    uint32_t m_nMotContexte = 0;
    std::vector<PFNHostArgument> m_arguments;
    PFNHostAffecteVariable m_pfnAffecte;
    PFNHostCreeVariable m_pfnCreeVariable;

    std::vector<CHostParametre> m_parametres;  // procedure call
    CAny* m_pResultatAppel = nullptr;
    std::vector<std::wstring> m_argumentsFonction;  // call of 67
    // Values pushed by slot 406, by their position in m_argumentsFonction;
    // those of the running call (a nested call saves and restores them).
    std::map<size_t, std::shared_ptr<CAny>> m_valeursFonction;
    std::vector<std::shared_ptr<CAny>> m_valeursAppel;
    std::vector<CHostArgumentSQL> m_argumentsSQL;   // call of 67 from SQL
    std::map<std::tuple<int, int, int>, PFNHostProcedureSQL> m_proceduresSQL;
    std::unique_ptr<CXError> m_pclDerniereErreur;  // slot 330, reset by slot 12
    int m_nArgumentRefuse = -1;
    bool m_bRefusAvecErreur = true;
    int m_nArgumentEnErreur = -1;
    CAny* m_pResultatFonction = nullptr;
    std::unique_ptr<CHostVM> m_pVMThread;
    // the contexts of calling threads (slot 14, kind 15), one per thread
    std::map<std::thread::id, std::unique_ptr<CHostVM>> m_contextesThread;

    std::map<std::tuple<int, int, int>, std::wstring> m_variables;
    std::set<std::pair<int, int>> m_variablesIllisibles;

    bool m_bRefuseEmpile = false;
    bool m_bSansVMPourAppel = false;
    bool m_bSansVMThread = false;
    ISortieDocument* m_piSortieDocument = nullptr;
    int m_nModeChaine = 3;
    bool m_bAvertissementsIntegrite = false;
    std::atomic<bool> m_bDessinInterdit{false};
    std::atomic<bool> m_bAvertissementsExec{false};
    std::atomic<bool> m_bAssertions{true};
    std::function<void(void*)> m_pfnTimer;
    std::set<std::pair<std::wstring, int>> m_bibliotheques;
    std::unique_ptr<CXError> m_pclErreurBibliotheque;
    std::function<unsigned long(unsigned int, unsigned long)> m_pfnActionGenerique;
    std::vector<SAvertissement> m_avertissements;
    std::atomic<int> m_nPrises{0};
    int m_nModeGestionErreur = 0;
    std::map<int, int> m_etats;
    IInfoLangue* m_piInfoLangue = nullptr;
    std::vector<unsigned> m_erreursAffichees;
    std::map<int, int> m_modes;
    std::map<int, void*> m_objetsComposante;
    int m_nReponseAlphabet = 0;
    std::vector<int> m_alphabetsDemandes;
    CInfoProjet m_infoProjet;
    bool m_bSansInfoProjet = false;
    IComposantVM* m_piComposant = nullptr;
    std::map<std::wstring, IComposantVM*> m_composants;
    // The code contexts of windows.
    CHostVM* m_pParentContexte = nullptr;
    int m_nIndexContexte = -1;  // in the root's record
    std::vector<std::unique_ptr<CHostVM>> m_contextes;
    std::vector<SContexteFenetre> m_infosContextes;  // the root's record of every context
    bool m_bRefuseContexte = false;
    bool m_bRefuseAttache = false;
    uint32_t m_nCodeRefusAttache = 0;
    std::wstring m_sMessageRefusAttache;
    int m_nLangueCourante = 0;
    std::map<int, int> m_reponsesQuestion;
    std::map<int, std::vector<SElementApplication>> m_elementsApplication;
    bool m_bSansStock = false;
    std::unique_ptr<CStockPersistance> m_pStock;
    std::vector<SBlocPersistance> m_blocs;
    // Opening windows and running event code (the root's).
    class CObjetContexte final : public IObjetContexteVM {
    public:
        int nGenre = 0;
        INQContextExtended* piContexte = nullptr;
        int nGetGenre() override { return nGenre; }
        INQContextExtended* piGetContexte() override { return piContexte; }
    };
    bool m_bOuvertureRefusee = false;
    bool m_bAvecObjetContexte = false;
    CObjetContexte m_objetContexte;
    bool m_bRefuseContexteThread = false;
    uint32_t m_nCodeRefusThread = 0;
    std::wstring m_sMessageRefusThread;
    SSuiviCode m_suiviCode;
    // ---- internal window codes ----
    bool m_bAccepteContexteNQPartage = false;
    std::function<int(CAny*)> m_pfnValeurRenvoyee;
    // ---- end internal window codes ----
    // ---- run-time controls ----
    int m_nRefusCreationObjet = 0;
    // ---- end run-time controls ----
    // ---- objects by full name ----
    std::map<std::wstring, IObjetAPCode*> m_objetsNomComplet;  // key folded to lower case
    // ---- end objects by full name ----
    // ---- telemetry results ----
    bool _bParametreSecret();
    int m_nAfficheResultatTlm = 0;
    std::map<std::wstring, std::set<int>> m_secrets;  // by "<collection>.<procedure>"
    std::set<int> m_secretsEnCours;                   // of the procedure 400 found last
    size_t m_nBaseSecrets = 0;                        // parameters pushed before it was found
    // ---- end telemetry results ----
    // ---- telemetry ----
    class CHostTelemetrie;
    CHostTelemetrie& _Telemetrie();
    std::shared_ptr<CHostTelemetrie> m_pTelemetrie;  // the root's, made on first use
    // ---- end telemetry ----
};

}  // namespace kvhost
