// The driver of a loaded module's language objects and typed calls, as the
// virtual machine drives them: language functions called by name with typed
// arguments (converted by the signature's type codes), objects kept as
// handles, their methods, properties and arrays reached through the class
// table, and collections counted, indexed and walked. Every call reports the
// error it raised (read from the module's error object, then cleared).
//
// Arguments by the parameter's type code:
//   1, 8 (and the other integer codes)  a 32-bit integer (or its own width: 2-9, 0x0E)
//   16                                  a counted wide string (CXYString<wchar_t>)
//   28                                  a counted binary string (CKLBIN)
//   67                                  a procedure reference text (wchar_t const*, fields split by tabs)
//   77, 80                              an STManipAUB: wide, 8-bit or binary, as the argument is
//   30                                  an image memo naming a picture file (CKLMemoImage*)
//   19                                  a counted 8-bit string (CXYString<char>) from an 8-bit text
//   18                                  char const*, from an 8-bit text
//   31, 73                              a value of any type (CAny*) from an integer (type 8 when it
//                                       fits 32 bits, else 9), a boolean (1), a real (12), a text
//                                       (16), an 8-bit text (19), bytes (28), a date (24, its eight
//                                       digits), a time (25, nine digits), a date-time (26), a
//                                       duration (27)
//   0x1A                                a date-time (the slot points at its 8 bytes: the date word,
//                                       day | month << 8 | year << 16, then the milliseconds of the
//                                       day), from a date-time or a date (midnight)
//   0x1B                                a duration (CDureeBase: signed 64-bit milliseconds)
//   111                                 the native object of a handle, of the type the code names
//   69 (a connection's name), 122, 126, 127, 131   wchar_t const*
//   0x4A                                the address of the argument's slot (null for NULL); the
//                                       module reads the value through slot 211 (an integer,
//                                       a real, a text, a date, a time, a date-time or a duration,
//                                       typed as for 31)
//   0x2B, 0x2D, 0x7C                    a control: the slot holds the GUI module's CFenCommunQT of
//                                       a handle 140 (as it came), 57 (the face's object) or of an
//                                       object the gate found (its complete object's CFenCommunQT
//                                       base, found as dynamic_cast finds it; an object that has
//                                       none, as a column, is refused)
//   0x39                                an object with code: the face (a 57 as it came; for an
//                                       object the gate found or a control, the face the gate
//                                       makes for the call, released after it)
// Without the GUI module's gate a pointer handle goes as the host was given it
// (the modules' tests' doubles). A handle of another kind (an object of a
// class, a break or widget), a released or unknown handle is refused with the
// reason.
// A NULL argument passes a null text, object or buffer (0 for an integer) and
// answers true to the virtual machine's absent-argument query (slot 126).
// Results: 1, 8, 12, 16, 19, 26 and 27 (a date-time, a duration: their 8
// bytes), 28, 30 (an image memo: its bytes and the file it
// names), 31 and 73 (a value of any type, read by its type), 111 (kept as a
// new handle), 121/130, 75 (the member sets the text itself), and multiple
// values (a name and an object, slots 273 and 254) element by element. The GUI
// module's objects by pointer, 57 (an object with code), 139 (a break or
// widget) and 140 (a control), are kept as handles that hold the pointer
// without a reference; a handle of a 57 or a 140 is passed back for the
// parameters 0x2B, 0x2D, 0x39 and 0x7C (the frame points at a slot holding the
// pointer, converted as the table above says).
// A syntax without a handler is reported as an error. A stub that redirects
// the call (answer 1, the target module and function index in the call
// record, error level 0x40000010) is followed: the driver clears that level
// and calls the target function of the module the library shop holds under
// that number (bChargeModuleBoutique) with the same frame, as the virtual
// machine does; a chain of redirections stops after 8. An object
// of the painter's Image type, which the host itself makes, is kept as a
// handle too and can be saved as a PNG file.
//
// Only one driver should stand over a module at a time: it hands the
// module one type description per class, which the module keeps.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/KLLClasse.h"
#include "host/driver/ModuleHost.h"
#include "host/services/HostVM.h"

class CAny;
class IListeAttribut;
class IObjGate;
class IObjetBase;
class IObjetComposante;
class ITypeDescription;

namespace kvhost {

struct CArgumentPilote {
    enum EGenre { ENTIER, REEL, TEXTE, TEXTE_A, BINAIRE, OBJET, NUL, IMAGE, DATE, HEURE, DATEHEURE, DUREE };
    EGenre eGenre = ENTIER;
    int64_t n = 0;        // ENTIER; OBJET: the handle; DUREE: milliseconds
    double d = 0;         // REEL
    std::wstring s;       // TEXTE; IMAGE: the picture file
    std::string octets;   // TEXTE_A, BINAIRE
    bool bBooleen = false;  // ENTIER: Vrai or Faux (a boolean as a value of any type)
    uint32_t nDate = 0;     // DATE, DATEHEURE: the date word (day | month << 8 | year << 16)
    uint32_t nHeure = 0;    // HEURE, DATEHEURE: milliseconds of the day

    static CArgumentPilote Entier(int64_t n);
    static CArgumentPilote Reel(double d);
    static CArgumentPilote Texte(std::wstring s);
    static CArgumentPilote TexteA(std::string s);
    static CArgumentPilote Binaire(std::string octets);
    static CArgumentPilote Objet(int nObjet);
    static CArgumentPilote Nul();
    static CArgumentPilote Image(std::wstring sChemin);
    static CArgumentPilote Booleen(bool b);
    static CArgumentPilote Date(int nAnnee, int nMois, int nJour);
    static CArgumentPilote Heure(uint32_t nMillisecondes);
    static CArgumentPilote DateHeure(uint32_t nDate, uint32_t nMillisecondes);
    static CArgumentPilote Duree(int64_t nMillisecondes);
};

// The value of any type the machine makes of an argument, as the language
// types it: an integer of 4 bytes when it fits (else 8), a boolean for Vrai
// and Faux, a real, a wide or 8-bit text, a binary string, a date (24, its
// digits), a time (25), a date-time (26), a duration (27). Null for an
// argument that makes no such value (an object, an image, NULL).
CAny* pCreeAnyArgument(const CArgumentPilote& a);
bool bRemplitAnyArgument(CAny* p, const CArgumentPilote& a);

// The GUI module's objects, as the gate the library shop hands out sees
// them (null when the GUI module is not loaded; the caller releases it).
IObjGate* piGateGUI();
// The object behind a face the module handed out (an object with code, 57):
// the face's slot 2.
void* pObjetDeFaceGUI(void* piFace);
// The face of an object of the gate for its type, with a reference that
// LibereFaceGUI gives back; null when the gate has none.
void* pFaceObjetGUI(void* pObjet);
// The same for an object of the given type id (the gate's slot 13).
void* pFaceTypeGUI(int nType, void* pObjet);
void LibereFaceGUI(void* piFace);
// The object's Type (its property 2) through the gate; false when the gate
// cannot answer it.
bool bTypeObjetGUI(void* pObjet, int& nType);

// A call's result and the error it raised; nObjet is the handle of an
// object result (0: none, or a null object).
struct CResultatPilote : CHostResultat {
    int nObjet = 0;
    // A multiple value (nCode kCODE_MULTIPLE): the handle of each element
    // that is an object (0 for the others and for null objects).
    std::vector<int> objetsMultiple;
    // An array (nCode 112): the handle of each element that is an object (0
    // for the others).
    std::vector<int> objetsTableau;
    bool bErreur() const { return nErreurNiveau != 1; }
};

class CPilote {
public:
    // Hands the module one type description per class (its type stub).
    explicit CPilote(CModule& module);
    // Releases every handle still held.
    ~CPilote();
    CPilote(const CPilote&) = delete;
    CPilote& operator=(const CPilote&) = delete;

    // ---- Classes ----
    int nNbClasse() const { return static_cast<int>(m_classes.size()); }
    // The type's language name (from its identifier), or "" out of range.
    std::string sNomClasse(int nClasse) const;
    std::string sIdentifiant(int nClasse) const;
    int nClasse(const std::string& sNom) const;  // -1 when none
    ITypeDescription* piType(int nClasse) const;
    // What the type stub answered: the address of the class's static.
    ITypeDescription** ppiTypeStatique(int nClasse) const;

    // ---- Calls ----
    // Each answers false with a message when the call cannot be made or when
    // it raised an error (the error is also in res).
    bool bAppelle(const std::string& sFonction, const std::vector<CArgumentPilote>& args, CResultatPilote& res,
                  std::string& sErreur);
    // A new object through the type's constructor; piAttributs is the
    // declaration's attribute list that the call context carries (or null).
    bool bCree(const std::string& sClasse, CResultatPilote& res, std::string& sErreur,
               IListeAttribut* piAttributs = nullptr);
    bool bMethode(int nObjet, const std::string& sMethode, const std::vector<CArgumentPilote>& args,
                  CResultatPilote& res, std::string& sErreur);
    bool bLitPropriete(int nObjet, const std::string& sNom, CResultatPilote& res, std::string& sErreur);
    // Through the setter, or through the direct setter (bDirect).
    bool bEcritPropriete(int nObjet, const std::string& sNom, const CArgumentPilote& arg, bool bDirect,
                         CResultatPilote& res, std::string& sErreur);
    // The target becomes a copy of the source (both of the same class).
    bool bCopie(int nCible, int nSource, CResultatPilote& res, std::string& sErreur);
    bool bRAZ(int nObjet, CResultatPilote& res, std::string& sErreur);
    // Array members: the element count, one element (as a new handle), every element.
    bool bNbElement(int nObjet, const std::string& sTableau, int& n, CResultatPilote& res, std::string& sErreur);
    bool bElement(int nObjet, const std::string& sTableau, int nIndice, CResultatPilote& res, std::string& sErreur);
    bool bElements(int nObjet, const std::string& sTableau, std::vector<int>& objets, CResultatPilote& res,
                   std::string& sErreur);
    // Walks an array member, a collection by index or a cursor (the
    // streaming reader's Curseur, which is only walked) step by step, each
    // element handed to fn as a new handle during its step; fn answers false
    // (with res and sErreur set) to stop. At the end res is the count (8).
    using FnElementPilote = std::function<bool(int nElement, CResultatPilote& res, std::string& sErreur)>;
    bool bParcourt(int nObjet, const std::string& sTableau, const FnElementPilote& fn, CResultatPilote& res,
                   std::string& sErreur);
    // Appends an object to an array member through the collection's
    // modifiable view; res is the element count after it (8).
    bool bAjouteElement(int nObjet, const std::string& sTableau, const CArgumentPilote& arg, CResultatPilote& res,
                        std::string& sErreur);

    // ---- Handles ----
    // Keeps an object reached by other means (an interface of the module)
    // as a new handle; its reference goes to the driver. 0 for null.
    int nGarde(IObjetComposante* piObjet) { return _nGarde(piObjet, 0); }
    // ---- A control reached by other means ----
    // Keeps a control object (held by pointer, not counted) as a new handle
    // of a control (140), which the parameters 0x2B, 0x2D, 0x39 and 0x7C
    // take back; 0 for null. The chart-control double of the charts module's
    // tests is passed this way.
    int nGardeControle(void* pControle) { return _nGarde(pControle, 140); }
    // The same for a pointer of kind nCode (57 a face of an object with code,
    // 139 a break or widget, 140 a control, kPOINTEUR_OBJET_GATE an object
    // with code as the GUI module's gate holds it); 0 for null.
    static constexpr uint32_t kPOINTEUR_OBJET_GATE = 0x1039;
    int nGardePointeur(void* p, uint32_t nCode) { return _nGarde(p, nCode); }
    // The kind of a handle by pointer (57, 139, 140, kPOINTEUR_OBJET_GATE);
    // 0 for any other handle.
    uint32_t nCodePointeur(int nObjet) const;
    bool bHandle(int nObjet) const { return m_objets.count(nObjet) != 0; }
    IObjetComposante* piObjet(int nObjet) const;
    int nClasseObjet(int nObjet) const;   // -1 for an object of a type of another module
    std::string sTypeObjet(int nObjet) const;  // its identifier
    int nNbObjet() const { return static_cast<int>(m_objets.size()); }
    void Libere(int nObjet);
    // The pointer a result 57, 139 or 140 handed back (null for any other handle).
    void* pPointeur(int nObjet) const;
    // An Image object (the painter's type) written as a PNG file; false with
    // a message when the handle holds none or the file cannot be written.
    bool bSauveImagePNG(int nObjet, const std::wstring& sChemin, std::string& sErreur) const;

    // Upper case without accents, as member-name hashes are computed.
    static std::string s_sNomHash(const std::string& sNomUTF8);

private:
    struct CClasse;
    struct CObjet {
        IObjetComposante* pi = nullptr;
        void* pBrut = nullptr;         // 57, 139, 140: the module's pointer, not counted
        uint32_t nCodeBrut = 0;
        IObjetBase* piImage = nullptr;  // an Image object, which the host makes (pi null)
        int nClasse = -1;
        std::string sIdentifiant;
    };
    class CTrame;

    const CClasse* _pClasseObjet(int nObjet, std::string& sErreur) const;
    int _nGarde(void* piObjet, uint32_t nCode);
    // Builds the frame for a syntax: false with a message when an argument
    // does not suit its parameter.
    bool _bTrame(const std::vector<uint32_t>& codes, const std::vector<CArgumentPilote>& args, CTrame& trame,
                 uint32_t nIdAppel, std::string& sErreur) const;
    bool _bAccepte(uint32_t nCode, const CArgumentPilote& arg) const;
    // Why an argument does not suit a parameter ("" when it does).
    std::string _sRefus(uint32_t nCode, const CArgumentPilote& arg) const;
    // The pointer the frame slot of a parameter 0x2B, 0x2D, 0x39 or 0x7C
    // holds for a handle; a face made for it goes to *ppiFace (released
    // after the call). False with a message when there is none.
    bool _bPointeurParametre(uint32_t nCode, const CArgumentPilote& a, void*& p, void** ppiFace,
                             std::string& sErreur) const;
    std::string _sTypeRef(uint32_t nCode) const;
    // Reads and clears the error the call raised; true when there was one.
    bool _bLitErreur(CResultatPilote& res, std::string& sErreur) const;
    bool _bLitErreurDe(IKLLibrary* piLib, CResultatPilote& res, std::string& sErreur) const;
    // Runs one syntax's stub with the frame, following redirections.
    bool _bAppelleStub(const STKLSyntaxe& stSyntaxe, size_t nSyntaxe, uint32_t nIndice, IKLLibrary* piLib,
                       CTrame& t, uint32_t nId, CResultatPilote& res, std::string& sErreur);
    // Finishes a call: error, then the object result kept as a handle.
    bool _bTermine(CResultatPilote& res, std::string& sErreur);
    bool _bAppelleMethode(const CFonctionInfo& f, int nObjet, const std::vector<CArgumentPilote>& args,
                          CResultatPilote& res, std::string& sErreur);
    const STKLProprieteClasse* _pPropriete(const CClasse& c, const std::string& sNom) const;
    const STKLTableauClasse* _pTableau(const CClasse& c, const std::string& sNom) const;
    // The collection the array stub answers (bCurseur: a cursor is taken too,
    // returned as it came).
    IObjetCollection* _piCollection(int nObjet, const std::string& sTableau, const STKLTableauClasse*& pst,
                                    CResultatPilote& res, std::string& sErreur, bool bCurseur);

    CModule& m_module;
    std::vector<CFonctionInfo> m_fonctions;
    std::vector<std::unique_ptr<CClasse>> m_classes;
    std::map<int, CObjet> m_objets;
    int m_nProchainObjet = 1;
    uint32_t m_nProchainAppel = 0x10000;
    // The argument count of the running call when it goes through a syntax
    // that reads its further arguments itself (the call record's nValeur).
    uint32_t m_nNbArgumentsAppel = 0;
};

}  // namespace kvhost
