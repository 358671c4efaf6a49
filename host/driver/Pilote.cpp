/*
 * Drives one loaded module from the host: calls its functions and methods, creates its objects,
 * and reads, writes and walks their members. A call by name takes the first syntax whose parameter
 * codes accept the arguments, lays these out in a CTrame, runs the stub, then lets _bTermine turn
 * returned objects into numbered handles and read the module's error object. Work on an object
 * starts at _pClasseObjet, which ties its handle to one of the module's own types. Absent
 * arguments, variable lists and results pass through the shared VM() under a call number, so they
 * are withdrawn once the stub is done. The handles hold references into the module, which must
 * therefore stay loaded for as long as the driver lives.
 */
#include "host/driver/Pilote.h"

#include <cstring>
#include <cwctype>
#include <cxxabi.h>
#include <typeinfo>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLLibrary.h"
#include "base/abi/IObjGate.h"
#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/abi/IObjetCurseurSimple.h"
#include "base/abi/ITypeDescription.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostComposantes.h"
#include "host/services/HostErreur.h"
#include "host/services/HostServices.h"
#include "host/services/HostObjetImage.h"
#include "host/services/HostTexte.h"
#include "host/services/HostArguments.h"
#include "host/driver/ModulesBoutique.h"

namespace kvhost {

// The host's description of one of the module's types.
class CHostTypeDescription final : public ITypeDescription {
public:
    explicit CHostTypeDescription(int nClasse) : m_nClasse(nClasse) {}
    // The type's position in the descriptor's class table. The number is only read once a
    // description has been recognised by its address.
    int m_nClasse;
};

// Held by unique_ptr in m_classes, because the module is given the address of the member type and
// _nGarde later compares addresses with it: the structure must not move when the vector grows.
struct CPilote::CClasse {
    const STKLOClasse* pst = nullptr;
    std::string sIdentifiant;  // decoded from its doubly encoded form
    std::string sNom;          // the language name: the identifier's last field
    CHostTypeDescription type;
    // What the module's type stub answered; stays null for a class entry that is null or has no
    // such stub.
    ITypeDescription** ppiStatique = nullptr;
    explicit CClasse(int n) : type(n) {}
};

// The storage of one call's arguments; the frame points into it.
class CPilote::CTrame {
public:
    // One argument's storage. Which fields serve depends on the parameter code, and _bTrame fills
    // just those; the others keep their empty values.
    struct CStockage {
        int64_t n = 0;
        double d = 0;
        std::wstring s;
        const wchar_t* psz = nullptr;
        std::string sA;                     // 18: the 8-bit text
        const char* pszA = nullptr;
        unsigned char* pCompte = nullptr;  // a counted buffer the host made
        CAny* pAny = nullptr;               // a value of any type the host made
        CKLMemoImage* pMemo = nullptr;      // an image memo the host made
        // Shares its data pointer with pCompte, which is the one released.
        STManipAUB manip{nullptr, 0};
        void* pPointeur = nullptr;          // 0x2B, 0x2D, 0x39: the module's object; 111 (GUI): the interface
        void* piFace = nullptr;             // 0x39: a face the gate made for the call (one reference)
    };
    // One entry more than there are arguments, so the frame ends with a null and a call without
    // arguments still has a valid array to pass.
    explicit CTrame(size_t n) : m_stockage(n), m_frame(n + 1, nullptr) {}
    // Runs once the stub has returned, since the frame is a local of the calling method. It also
    // covers a frame half built when an argument was refused. pPointeur is borrowed and not
    // released here; a face made for the call is owned through piFace.
    ~CTrame() {
        for (CStockage& s : m_stockage) {
            LibereChaine(s.pCompte);
            LibereAny(s.pAny);
            LibereMemoImage(s.pMemo);
            if (s.piFace) LibereFaceGUI(s.piFace);
        }
    }
    // A copy would hold pointers into the first frame's storage and release its buffers a second
    // time.
    CTrame(const CTrame&) = delete;
    CTrame& operator=(const CTrame&) = delete;
    CStockage& operator[](size_t i) { return m_stockage[i]; }
    // Given by reference so that _bTrame can set it. For most codes the entry is the address of a
    // slot in the storage; for some (an image memo, a value of any type, an object outside module
    // 1) it is the thing itself.
    void*& Entree(size_t i) { return m_frame[i]; }
    void** ppFrame() { return m_frame.data(); }

private:
    // Sized once by the constructor and never grown: the entries of m_frame, and the text pointers
    // into s and sA, would dangle if an element moved.
    std::vector<CStockage> m_stockage;
    std::vector<void*> m_frame;
};

namespace {

// A type code keeps its kind in the low byte and, for an object, the number of a type reference in
// the high 16 bits. For example 0x0003006F is kind 0x6F (111) with reference 3, which _sTypeRef
// resolves.
uint32_t nBase(uint32_t nCode) { return nCode & 0xFF; }

// The integer parameters: the boolean (1) as a 32-bit integer, then the
// integer codes of bTypeEntier.
bool bEntier(uint32_t nCode, int& nOctets, bool& bSigne) {
    if (nBase(nCode) == 1) {
        nOctets = 4;
        bSigne = true;
        return true;
    }
    // The reference half and the bits of 0xD200 are dropped before the lookup, so 0x4008 is looked
    // up as 8. Other bits of the low word stay and take part: 0x0108 is looked up as it is.
    return bTypeEntier(nCode & 0xFFFF & ~uint32_t{0xD200}, nOctets, bSigne);
}

// These take the address of a pointer to wide characters, the pointer being null for NULL.
bool bTexte(uint32_t nCode) {
    switch (nBase(nCode)) {
        // 69: a connection, given by its name.
        case 67: case 69: case 122: case 126: case 127: case 131: return true;
        default: return false;
    }
}
// These take the address of a pointer to a counted wide buffer, which pCreeChaineW makes for the
// call.
bool bChaineCompte(uint32_t nCode) {
    switch (nBase(nCode)) {
        case 16: case 0x27: case 0x2F: case 0x31: case 0x5B: case 0x74: case 0x79: case 0x82:
            return true;
        default: return false;
    }
}
// These take a type and data pair, so the same parameter accepts a wide text, an 8-bit text or raw
// bytes, and the pair says which one it got.
bool bManip(uint32_t nCode) { return nBase(nCode) == 77 || nBase(nCode) == 80; }
// A value of any type, passed by address: 73, and 31 (a property's value).
bool bValeurAny(uint32_t nCode) { return nBase(nCode) == 73 || nBase(nCode) == 31; }

// The streaming reader's Curseur: an array whose stub answers a forward-only
// cursor (IObjetCurseurSimple) instead of a collection, told by its access
// word.
bool bTableauCurseur(const STKLTableauClasse& st) { return (st.nAcces & 0xFF) == 0x16; }

// The date and time parameters: 0x1A a date-time (the slot points at its 8
// bytes: the date word, then the milliseconds of the day), 0x1B a duration
// (at its signed 64-bit count of milliseconds).
constexpr uint32_t kPARAM_DATEHEURE = 0x1A;
constexpr uint32_t kPARAM_DUREE = 0x1B;

// The 8 bytes of a date-time: the date word, then the milliseconds.
int64_t nOctetsDateHeure(uint32_t nDate, uint32_t nHeure) {
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. 15 January 2024
    // is 0x07E8010F; with 1000 ms (0x3E8) the result is 0x000003E807E8010F, whose low half, the
    // date, comes first in little-endian memory.
    return static_cast<int64_t>(static_cast<uint64_t>(nDate) | static_cast<uint64_t>(nHeure) << 32);
}

// A type identifier is stored doubly encoded: the UTF-8 bytes of the name,
// taken as Latin-1 characters, encoded in UTF-8 again. Decodes one level
// when every character fits a byte.
std::string sDecodeIdentifiant(const char* psz) {
    if (!psz) return std::string();
    // For an accented e, the stored bytes C3 83 C2 A9 read as the characters U+00C3 and U+00A9,
    // and these two values are the bytes C3 A9, the letter's plain UTF-8 form. ASCII names come
    // out unchanged.
    std::wstring w = sVersLarge(psz);
    std::string octets;
    for (wchar_t c : w) {
        // A character that fits no byte shows that the name was not encoded twice, so the stored
        // text is given back whole and the bytes gathered so far are dropped.
        if (static_cast<uint32_t>(c) > 0xFF) return psz;
        octets += static_cast<char>(c);
    }
    return octets;
}

std::string sDernierChamp(const std::string& s) {
    // "+:061:0:PNT:Image" gives "Image". A text without a colon is its own last field, and one
    // that ends with a colon gives an empty name.
    size_t n = s.rfind(':');
    return n == std::string::npos ? s : s.substr(n + 1);
}

const char* const kTypeImage = "+:061:0:PNT:Image";

// The GUI module's objects handed back by pointer, and the parameters that
// take them back.
bool bResultatPointeur(uint32_t nCode) {
    // A result of these codes is no IObjetComposante: _nGarde must keep the bare pointer and call
    // nothing on it.
    switch (nBase(nCode)) {
        case 57: case 139: case 140: return true;
        default: return false;
    }
}
// 57 (0x39) stands here and among the results, so an object with code can go straight back into a
// call; the other codes here want a control, which _bPointeurParametre derives if needed.
bool bParametrePointeur(uint32_t nCode) {
    switch (nBase(nCode)) {
        // 0x7C, an object reference of the charts module (a chart control).
        case 0x2B: case 0x2D: case 0x39: case 0x7C: return true;
        default: return false;
    }
}
// Wording for messages and for the handle's type text; 140 takes the default branch.
const char* pszGenrePointeur(uint32_t nCode) {
    switch (nBase(nCode)) {
        case 57: return "object with code";
        case 139: return "break or widget";
        default: return "control";
    }
}

// What an argument of a variable list may be: an integer, a real, a text, a
// date, a time, a date-time or a duration, handed to the module as a value
// of any type (typed as the language types it).
bool bArgumentListe(const CArgumentPilote& a) {
    // Narrower than what bRemplitAnyArgument can fill: 8-bit texts and binaries are refused in a
    // variable list, as are objects, images and NULL.
    switch (a.eGenre) {
        case CArgumentPilote::ENTIER: case CArgumentPilote::REEL: case CArgumentPilote::TEXTE:
        case CArgumentPilote::DATE: case CArgumentPilote::HEURE: case CArgumentPilote::DATEHEURE:
        case CArgumentPilote::DUREE:
            return true;
        default: return false;
    }
}
// One callback for each argument, in order, so that a callback's place in the vector is the
// argument's position. Each holds its own copy of the argument and answers 1 when it has filled
// the value, 0 when the kind is not allowed.
std::vector<PFNHostArgument> ArgumentsListe(const std::vector<CArgumentPilote>& args) {
    std::vector<PFNHostArgument> v;
    for (const CArgumentPilote& a : args)
        v.push_back([a](CAny* p) { return bArgumentListe(a) && bRemplitAnyArgument(p, a) ? 1 : 0; });
    return v;
}

// The level a redirecting stub leaves on its module's error object.
constexpr uint32_t kNIVEAU_REBOND = 0x40000010;
// Bounds the loop in _bAppelleStub: two modules that redirect to each other would otherwise never
// end it.
constexpr int kMAX_REBONDS = 8;

std::string sHex(uint32_t n) {
    char sz[16];
    // The longest text, "0x" and eight digits with its terminator, takes 11 of the 16 characters.
    std::snprintf(sz, sizeof sz, "0x%X", n);
    return sz;
}

}  // namespace

// ---- Values of any type ----
bool bRemplitAnyArgument(CAny* p, const CArgumentPilote& a) {
    // Retypes and fills a value that already exists. Objects, images and NULL answer false and
    // leave the value as it was.
    switch (a.eGenre) {
        case CArgumentPilote::ENTIER:
            if (a.bBooleen) {
                // Any non-zero number becomes 1, and it goes through a 32-bit variable because the
                // value is handed over by address.
                const int32_t n = a.n != 0;
                RemplitAnyFixe(p, ANYTYPE_KLBOOL, &n);
            } else if (a.n >= INT32_MIN && a.n <= INT32_MAX) {
                // The narrow type is preferred when the number fits: 2147483647 goes as a 4-byte
                // integer, 2147483648 as an 8-byte one.
                const int32_t n = static_cast<int32_t>(a.n);
                RemplitAnyFixe(p, ANYTYPE_KLI4, &n);
            } else {
                RemplitAnyFixe(p, ANYTYPE_KLI8, &a.n);
            }
            return true;
        case CArgumentPilote::REEL: RemplitAnyReel(p, a.d); return true;
        case CArgumentPilote::TEXTE: RemplitAnyTexte(p, a.s); return true;
        case CArgumentPilote::TEXTE_A:
        // Both kinds keep their bytes in the same member; the last argument alone tells a text
        // from a binary.
        case CArgumentPilote::BINAIRE: RemplitAnyOctets(p, a.octets, a.eGenre == CArgumentPilote::TEXTE_A); return true;
        case CArgumentPilote::DATE: {
            wchar_t sz[16];
            // Unpacks the date word: year in the high 16 bits, then a byte for the month and one
            // for the day. 0x07E8010F gives "20240115".
            std::swprintf(sz, 16, L"%04u%02u%02u", a.nDate >> 16, (a.nDate >> 8) & 0xFF, a.nDate & 0xFF);
            RemplitAnyFixe(p, ANYTYPE_KLDATEW, sz);
            return true;
        }
        case CArgumentPilote::HEURE: {
            const uint32_t ms = a.nHeure;
            wchar_t sz[16];
            // 3723004 ms gives "010203004": 1 hour, 2 minutes, 3 seconds, 4 ms. The hours are not
            // reduced to a day, yet even the largest 32-bit count gives 11 digits, which fit the
            // buffer.
            std::swprintf(sz, 16, L"%02u%02u%02u%03u", ms / 3600000u, ms / 60000u % 60u, ms / 1000u % 60u, ms % 1000u);
            RemplitAnyFixe(p, ANYTYPE_KLTIMEW, sz);
            return true;
        }
        case CArgumentPilote::DATEHEURE: {
            const int64_t n = nOctetsDateHeure(a.nDate, a.nHeure);
            RemplitAnyFixe(p, ANYTYPE_KLDATETIME, &n);
            return true;
        }
        case CArgumentPilote::DUREE: RemplitAnyFixe(p, ANYTYPE_KLDUREE, &a.n); return true;
        default: return false;
    }
}

// The caller owns the value and releases it with LibereAny, as ~CTrame does. Null for the kinds
// that have no such form.
CAny* pCreeAnyArgument(const CArgumentPilote& a) {
    switch (a.eGenre) {
        case CArgumentPilote::OBJET: case CArgumentPilote::NUL: case CArgumentPilote::IMAGE: return nullptr;
        default: break;
    }
    if (a.eGenre == CArgumentPilote::TEXTE_A || a.eGenre == CArgumentPilote::BINAIRE)
        return pCreeAnyOctets(a.octets, a.eGenre == CArgumentPilote::TEXTE_A);
    if (a.eGenre == CArgumentPilote::TEXTE) return pCreeAnyTexte(a.s);
    // The remaining kinds start as an integer zero, which bRemplitAnyArgument then retypes. Its
    // answer can be ignored because the kinds it refuses have already returned null above.
    const int32_t nZero = 0;
    CAny* p = pCreeAnyFixe(ANYTYPE_KLI4, &nZero);
    bRemplitAnyArgument(p, a);
    return p;
}

// ---- The GUI module's objects ----
IObjGate* piGateGUI() {
    // The gate comes with a reference, which both callers release, and both cope with null when
    // the shop has no gate.
    return static_cast<IObjGate*>(Boutique()->pQueryProxy(OBJGATE_PROXY, OBJGATE_COMPOSANTE, OBJGATE_NOM, nullptr));
}
// The interface the module hands out for an object with code is the
// aggregate's five-slot face: 0 AddRef, 1 Release, 2 the object, 3 and 4 a
// property read and written by number.
void* pObjetDeFaceGUI(void* piFace) {
    // The face's first word points at its table of functions, and slot 2 is called by position
    // with the face as its argument. The face must not be null.
    return reinterpret_cast<void* (*)(void*)>((*static_cast<void***>(piFace))[2])(piFace);
}
void LibereFaceGUI(void* piFace) { reinterpret_cast<int (*)(void*)>((*static_cast<void***>(piFace))[1])(piFace); }

// Reads the object's type number through the gate. False, with nType at 0, when the gate, the
// module, its error object or the object itself is missing, or when the property gives no usable
// number.
bool bTypeObjetGUI(void* pObjet, int& nType) {
    nType = 0;
    IObjGate* piGate = piGateGUI();
    bool bCharge = false;
    auto* piModule = static_cast<IKLLibrary*>(pQueryProxyComposante(OBJGATE_COMPOSANTE, 60, bCharge));
    CXError* pclErreur = piModule ? piModule->pclGetError() : nullptr;
    bool bLu = false;
    if (piGate && pclErreur && pObjet) {
        // Receives the property; it is released below whether or not the read succeeds.
        CAny* pclValeur = pCreeAnyEntier(0);
        CHostResultat r;
        constexpr int kPROPRIETE_TYPE = 2;
        // The tests run in this order because the type word is meaningful only once the value has
        // been read. A value flagged null, or whose type has 16 in its low byte, counts as no
        // answer.
        if (piGate->bGetPropriete(pObjet, kPROPRIETE_TYPE, pclValeur, pclErreur) && bLitValeurModule(pclValeur, 31, r) &&
            (r.wTypeAny & 0xFF) != 16 && !(r.wTypeAny & ANY_FLAG_NULL)) {
            nType = static_cast<int>(r.nEntier);
            bLu = true;
        }
        // Done on success too: an error left by this probe would otherwise be read later as the
        // failure of some other call, since _bLitErreurDe reads the same kind of error object.
        EffaceErreurVM(pclErreur);
        LibereAny(pclValeur);
    }
    // Released last, because the error object used above was obtained from this module.
    if (piModule) piModule->Release();
    if (piGate) piGate->Release();
    return bLu;
}

// Where the base of that mangled name sits in a class (its non-virtual
// bases, depth first), -1 when it has none: what a dynamic_cast reads of
// the class's type description (the Itanium C++ ABI).
std::ptrdiff_t nDecalageBase(const std::type_info* pti, const char* pszBase) {
    if (!pti) return -1;
    // Compared by text, so the host needs no declaration of the class it looks for.
    if (std::strcmp(pti->name(), pszBase) == 0) return 0;
    // This description stands for a single, public, non-virtual base at offset zero, so the offset
    // found further down needs no correction.
    if (const auto* pSimple = dynamic_cast<const abi::__si_class_type_info*>(pti))
        return nDecalageBase(pSimple->__base_type, pszBase);
    if (const auto* pMultiple = dynamic_cast<const abi::__vmi_class_type_info*>(pti)) {
        for (unsigned i = 0; i < pMultiple->__base_count; ++i) {
            const abi::__base_class_type_info& b = pMultiple->__base_info[i];
            // For a virtual base the stored offset points into the virtual table instead of giving
            // a place in the object, so it cannot be added up here.
            if (b.__is_virtual_p()) continue;
            const std::ptrdiff_t n = nDecalageBase(b.__base_type, pszBase);
            // Offsets add up along the path: a base at 16 that holds the wanted one at 8 gives 24.
            // The first base found in declaration order wins.
            if (n >= 0) return b.__offset() + n;
        }
    }
    return -1;
}

// The base pszBase of the complete object that pObjet (a polymorphic base
// of it) belongs to, as dynamic_cast finds it: the offset to the top and
// the type description that the virtual table keeps before its slots.
// Null when the object has no such base.
void* pBaseObjetGUI(void* pObjet, const char* pszBase) {
    if (!pObjet) return nullptr;
    const unsigned char* pTable = nullptr;
    // The first word of a polymorphic object is its virtual table pointer; memcpy reads it without
    // needing the object's class.
    std::memcpy(&pTable, pObjet, sizeof pTable);
    if (!pTable) return nullptr;
    std::ptrdiff_t nHaut = 0;
    const std::type_info* pti = nullptr;
    // The offset to the top lies two words before the first slot and the type description one word
    // before it, that is 16 and 8 bytes on a 64-bit platform.
    std::memcpy(&nHaut, pTable - 2 * sizeof(void*), sizeof nHaut);
    std::memcpy(&pti, pTable - sizeof(void*), sizeof pti);
    // The local nBase hides the function of that name. With pObjet 32 bytes into the complete
    // object, nHaut is -32; a base at 48 is then found at pObjet + 16.
    const std::ptrdiff_t nBase = nDecalageBase(pti, pszBase);
    return nBase < 0 ? nullptr : static_cast<unsigned char*>(pObjet) + nHaut + nBase;
}

// The GUI module's control (CFenCommunQT, which the parameters 0x2B and
// 0x2D take) of an object the gate holds, and the gate's object
// (CObjetAPCodeOBJ) of a control; null when the object is no such thing.
void* pControleDeObjetGUI(void* pObjet) { return pBaseObjetGUI(pObjet, "12CFenCommunQT"); }
// The number that opens a mangled name is the length of the class name, here 15 characters. A
// class moved into a namespace would have another mangled name and no longer be found.
void* pObjetGateDeControleGUI(void* pControle) { return pBaseObjetGUI(pControle, "15CObjetAPCodeOBJ"); }

// The face returned carries a reference of its own, to be dropped with LibereFaceGUI.
void* pFaceTypeGUI(int nType, void* pObjet) {
    IObjGate* piGate = piGateGUI();
    if (!piGate) return nullptr;
    void* piFace = nullptr;
    // Whatever a failed creation left in the pointer must not pass for a face.
    if (!piGate->bCreeInterface(nType, &piFace, pObjet)) piFace = nullptr;
    piGate->Release();
    return piFace;
}
void* pFaceObjetGUI(void* pObjet) {
    int nType = 0;
    // A null object ends here too, so callers may pass the result of pObjetGateDeControleGUI
    // without testing it.
    if (!bTypeObjetGUI(pObjet, nType)) return nullptr;
    if (void* piFace = pFaceTypeGUI(nType, pObjet)) return piFace;
    // A table column answers the language code of its kind (20001 an edit
    // column ...), not a type id; compiled code knows it as a column (56).
    constexpr int kTYPE_COLONNE = 56;
    // The second try is skipped when the first one already asked for a column, as it would repeat
    // the same request.
    return nType != kTYPE_COLONNE ? pFaceTypeGUI(kTYPE_COLONNE, pObjet) : nullptr;
}

// ---- Arguments ----
CArgumentPilote CArgumentPilote::Entier(int64_t n) { CArgumentPilote a; a.eGenre = ENTIER; a.n = n; return a; }
CArgumentPilote CArgumentPilote::Reel(double d) { CArgumentPilote a; a.eGenre = REEL; a.d = d; return a; }
CArgumentPilote CArgumentPilote::Texte(std::wstring s) { CArgumentPilote a; a.eGenre = TEXTE; a.s = std::move(s); return a; }
CArgumentPilote CArgumentPilote::TexteA(std::string s) {
    CArgumentPilote a;
    a.eGenre = TEXTE_A;
    a.octets = std::move(s);
    return a;
}
CArgumentPilote CArgumentPilote::Binaire(std::string octets) {
    CArgumentPilote a;
    a.eGenre = BINAIRE;
    a.octets = std::move(octets);
    return a;
}
// The handle's number shares the member n with the integers, so eGenre must be looked at before n
// is used as a handle.
CArgumentPilote CArgumentPilote::Objet(int nObjet) { CArgumentPilote a; a.eGenre = OBJET; a.n = nObjet; return a; }
CArgumentPilote CArgumentPilote::Nul() { CArgumentPilote a; a.eGenre = NUL; return a; }
// Keeps just the path; the memo is made from the file when _bTrame builds the call's frame.
CArgumentPilote CArgumentPilote::Image(std::wstring sChemin) {
    CArgumentPilote a;
    a.eGenre = IMAGE;
    a.s = std::move(sChemin);
    return a;
}
// An integer for the parameter checks. The flag matters when the value is typed:
// bRemplitAnyArgument makes a boolean of it instead of a 4-byte integer.
CArgumentPilote CArgumentPilote::Booleen(bool b) {
    CArgumentPilote a = Entier(b ? 1 : 0);
    a.bBooleen = true;
    return a;
}
CArgumentPilote CArgumentPilote::Date(int nAnnee, int nMois, int nJour) {
    CArgumentPilote a;
    a.eGenre = DATE;
    // 15 January 2024 packs to 0x0F | 0x01 << 8 | 0x07E8 << 16 = 0x07E8010F. Day and month must
    // each fit a byte, or they would run into the next field.
    a.nDate = static_cast<uint32_t>(nJour) | static_cast<uint32_t>(nMois) << 8 | static_cast<uint32_t>(nAnnee) << 16;
    return a;
}
CArgumentPilote CArgumentPilote::Heure(uint32_t nMillisecondes) {
    CArgumentPilote a;
    a.eGenre = HEURE;
    a.nHeure = nMillisecondes;
    return a;
}
// nDate is the packed word that Date builds, not a day count; the time is a count of milliseconds
// within the day.
CArgumentPilote CArgumentPilote::DateHeure(uint32_t nDate, uint32_t nMillisecondes) {
    CArgumentPilote a;
    a.eGenre = DATEHEURE;
    a.nDate = nDate;
    a.nHeure = nMillisecondes;
    return a;
}
CArgumentPilote CArgumentPilote::Duree(int64_t nMillisecondes) {
    CArgumentPilote a;
    a.eGenre = DUREE;
    a.n = nMillisecondes;
    return a;
}

// ---- Construction ----
CPilote::CPilote(CModule& module) : m_module(module), m_fonctions(module.Fonctions()) {
    // A module without a descriptor or class table leaves the driver with no types; its functions
    // can still be listed and called.
    const STKLComposante* d = module.Descripteur();
    if (!d || !d->ppstClasses) return;
    for (int i = 0; i < d->nNbClasse; ++i) {
        auto c = std::make_unique<CClasse>(i);
        c->pst = d->ppstClasses[i];
        if (c->pst) {
            c->sIdentifiant = sDecodeIdentifiant(c->pst->pszTypeRef);
            c->sNom = sDernierChamp(c->sIdentifiant);
            // The stub receives the address of this driver's own description of the class. Objects
            // of the class later answer that address, which is how _nGarde recognises them.
            if (c->pst->pfnTypeDescr)
                c->ppiStatique = reinterpret_cast<PFN_KLLTypeStub>(const_cast<void*>(c->pst->pfnTypeDescr))(&c->type);
        }
        // Added even when the table's entry is null, so that the index in m_classes stays the
        // module's class number.
        m_classes.push_back(std::move(c));
    }
}

// Gives back the references the handles still hold. vRelease runs the module's code, so the module
// must still be loaded at this point. Bare pointers are left alone.
CPilote::~CPilote() {
    for (auto& [n, o] : m_objets) {
        if (o.pi) o.pi->vRelease();
        if (o.piImage) o.piImage->vRelease();
    }
}

std::string CPilote::sNomClasse(int n) const {
    return n >= 0 && n < nNbClasse() ? m_classes[static_cast<size_t>(n)]->sNom : std::string();
}
std::string CPilote::sIdentifiant(int n) const {
    return n >= 0 && n < nNbClasse() ? m_classes[static_cast<size_t>(n)]->sIdentifiant : std::string();
}
// An exact comparison, case and accents included, unlike the hashed lookup of properties and
// arrays. The first of two equal names is taken.
int CPilote::nClasse(const std::string& sNom) const {
    for (int i = 0; i < nNbClasse(); ++i)
        if (m_classes[static_cast<size_t>(i)]->sNom == sNom) return i;
    return -1;
}
// The description belongs to the driver and dies with it; null for a number out of range.
ITypeDescription* CPilote::piType(int n) const {
    return n >= 0 && n < nNbClasse() ? &m_classes[static_cast<size_t>(n)]->type : nullptr;
}
ITypeDescription** CPilote::ppiTypeStatique(int n) const {
    return n >= 0 && n < nNbClasse() ? m_classes[static_cast<size_t>(n)]->ppiStatique : nullptr;
}

// Prepares a name for KLL_nHashNom so that case and Latin-1 accents do not count: both "Année" and
// "annee" become "ANNEE".
std::string CPilote::s_sNomHash(const std::string& sNomUTF8) {
    // Latin-1 letters 0xC0-0xFF without their accents (0 for the signs that are no letters).
    static const char szSansAccent[] = "AAAAAAACEEEEIIIIDNOOOOO\0OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO\0OUUUUYTY";
    std::string out;
    for (wchar_t c : sVersLarge(sNomUTF8)) {
        uint32_t u = static_cast<uint32_t>(c);
        // The table covers the 64 characters from 0xC0 on. The lower-case e with an acute accent,
        // 0xE9, is entry 41, an "E", so this step already gives capitals. The zero entries, 0xD7
        // and 0xF7, leave the character as it is.
        if (u >= 0xC0 && u <= 0xFF && szSansAccent[u - 0xC0]) u = static_cast<unsigned char>(szSansAccent[u - 0xC0]);
        if (u >= 'a' && u <= 'z') u -= 'a' - 'A';
        // One byte per character, the low one, since the hash works on bytes and not on UTF-8.
        out += static_cast<char>(u & 0xFF);
    }
    return out;
}

// ---- Handles ----
IObjetComposante* CPilote::piObjet(int n) const {
    // The pointer is borrowed: the reference stays with the handle, so it must not be used after
    // Libere. An image or a bare pointer has no such interface and gives null.
    auto it = m_objets.find(n);
    return it == m_objets.end() ? nullptr : it->second.pi;
}
int CPilote::nClasseObjet(int n) const {
    auto it = m_objets.find(n);
    return it == m_objets.end() ? -1 : it->second.nClasse;
}
std::string CPilote::sTypeObjet(int n) const {
    auto it = m_objets.find(n);
    return it == m_objets.end() ? std::string() : it->second.sIdentifiant;
}
// An unknown number is ignored, so releasing twice does no harm. Numbers are not reused, as the
// counter in _nGarde only grows; a stale handle therefore never names a newer object.
void CPilote::Libere(int n) {
    auto it = m_objets.find(n);
    if (it == m_objets.end()) return;
    if (it->second.pi) it->second.pi->vRelease();
    if (it->second.piImage) it->second.piImage->vRelease();
    m_objets.erase(it);
}

void* CPilote::pPointeur(int n) const {
    auto it = m_objets.find(n);
    return it == m_objets.end() ? nullptr : it->second.pBrut;
}
uint32_t CPilote::nCodePointeur(int n) const {
    auto it = m_objets.find(n);
    if (it == m_objets.end() || !it->second.pBrut) return 0;
    // The gate's marker is compared as a whole first, because cutting it to its low byte would
    // lose it. Other codes lose their reference half, so that callers can compare them with 57 or
    // 140.
    return it->second.nCodeBrut == kPOINTEUR_OBJET_GATE ? kPOINTEUR_OBJET_GATE : nBase(it->second.nCodeBrut);
}

bool CPilote::bSauveImagePNG(int nObjet, const std::wstring& sChemin, std::string& sErreur) const {
    auto it = m_objets.find(nObjet);
    // Only a handle that _nGarde recognised as the painter's Image has piImage set.
    if (it == m_objets.end() || !it->second.piImage) {
        sErreur = "$" + std::to_string(nObjet) + " is no Image object";
        return false;
    }
    if (!bSauveObjetImagePNG(it->second.piImage, sChemin.c_str())) {
        sErreur = "the picture cannot be written to " + sVersUTF8(sChemin);
        return false;
    }
    return true;
}

// Keeps an object handed over with its reference; its class is the one whose
// type description it answers, else the one its type code names.
int CPilote::_nGarde(void* p, uint32_t nCode) {
    // A null pointer takes no handle; 0 stands for no object in the results.
    if (!p) return 0;
    CObjet o;
    // Must come before anything is called on p: these pointers are not component interfaces, and
    // asking them for their type would run through a foreign virtual table.
    if (bResultatPointeur(nCode) || nCode == kPOINTEUR_OBJET_GATE) {
        o.pBrut = p;
        o.nCodeBrut = nCode;
        o.sIdentifiant = pszGenrePointeur(nCode);
        const int n = m_nProchainObjet++;
        m_objets[n] = std::move(o);
        return n;
    }
    // The painter's Image, which the host makes: a base object.
    if (_sTypeRef(nCode) == kTypeImage) {
        // Kept apart from pi because it has only the base interface. piObjet answers null for it,
        // so the method and property calls refuse such a handle.
        o.piImage = static_cast<IObjetBase*>(p);
        o.sIdentifiant = kTypeImage;
        const int n = m_nProchainObjet++;
        m_objets[n] = std::move(o);
        return n;
    }
    auto* pi = static_cast<IObjetComposante*>(p);
    o.pi = pi;
    // The type is asked of the object itself, since the code of the parameter or result may name
    // none.
    ITypeDescription* piType = pi->vpiGetTypeReel();
    for (const auto& c : m_classes)
        if (piType == &c->type) o.nClasse = c->type.m_nClasse;
    // For an object of another module the name comes from the code's type reference, and stays
    // empty when the code has none, as for the bare 111 given to an array's objects.
    o.sIdentifiant = o.nClasse >= 0 ? m_classes[static_cast<size_t>(o.nClasse)]->sIdentifiant : _sTypeRef(nCode);
    const int n = m_nProchainObjet++;
    m_objets[n] = std::move(o);
    return n;
}

std::string CPilote::_sTypeRef(uint32_t nCode) const {
    const STKLComposante* d = m_module.Descripteur();
    const uint32_t nRef = nCode >> 16;
    // References count from 1 and 0 means none: 0x0002006F reads entry 1 of the table. A number
    // beyond the table gives an empty name instead of a read past its end.
    if (!d || !d->ppszTypeRef || nRef == 0 || nRef > static_cast<uint32_t>(d->nNbTypeRef)) return std::string();
    return sDecodeIdentifiant(d->ppszTypeRef[nRef - 1]);
}

const CPilote::CClasse* CPilote::_pClasseObjet(int nObjet, std::string& sErreur) const {
    // The gate to members. Once it has answered a class, the handle is known to have an interface
    // of this module, and the callers use piObjet without testing it again.
    auto it = m_objets.find(nObjet);
    if (it == m_objets.end() || !it->second.pi) {
        sErreur = "no object $" + std::to_string(nObjet);
        return nullptr;
    }
    if (it->second.nClasse < 0) {
        sErreur = "the object is a " + it->second.sIdentifiant + ", a type of another module";
        return nullptr;
    }
    return m_classes[static_cast<size_t>(it->second.nClasse)].get();
}

// ---- Arguments ----
bool CPilote::_bAccepte(uint32_t nCode, const CArgumentPilote& a) const {
    // Looks at the kind of the argument against the code, not at the size of a number. An integer
    // too large for its parameter is accepted here, settles the choice of syntax, and is then
    // refused by _bTrame. Each pair accepted here needs a matching branch in _bTrame.
    int nOctets = 0;
    bool bSigne = false;
    // The address of an argument's slot: the module reads the value itself
    // through slot 211, as a variable list's.
    if (nBase(nCode) == 0x4A) return a.eGenre == CArgumentPilote::NUL || bArgumentListe(a);
    switch (a.eGenre) {
        // NULL suits any parameter; _bTrame gives it the empty form that the code calls for.
        case CArgumentPilote::NUL: return true;
        case CArgumentPilote::IMAGE: return nBase(nCode) == 30;
        // A parameter for a real (12) also takes an integer, converted in _bTrame. The reverse
        // does not hold: a real is refused for an integer parameter.
        case CArgumentPilote::ENTIER: return bEntier(nCode, nOctets, bSigne) || nBase(nCode) == 12 || bValeurAny(nCode);
        case CArgumentPilote::REEL: return nBase(nCode) == 12 || bValeurAny(nCode);
        case CArgumentPilote::TEXTE:
            // 17: one 8-bit character, from a text of one character.
            return bTexte(nCode) || bChaineCompte(nCode) || bManip(nCode) || bValeurAny(nCode) ||
                   (nBase(nCode) == 17 && a.s.size() == 1 && static_cast<uint32_t>(a.s[0]) <= 0xFF);
        case CArgumentPilote::TEXTE_A:
            return bManip(nCode) || nBase(nCode) == 19 || nBase(nCode) == 18 || bValeurAny(nCode);
        case CArgumentPilote::BINAIRE: return nBase(nCode) == 28 || bManip(nCode) || bValeurAny(nCode);
        case CArgumentPilote::DATE:
        case CArgumentPilote::DATEHEURE: return nBase(nCode) == kPARAM_DATEHEURE || bValeurAny(nCode);
        // A time alone has no parameter code of its own here and can only travel as a value of any
        // type.
        case CArgumentPilote::HEURE: return bValeurAny(nCode);
        case CArgumentPilote::DUREE: return nBase(nCode) == kPARAM_DUREE || bValeurAny(nCode);
        case CArgumentPilote::OBJET: {
            if (bParametrePointeur(nCode)) {
                // An object with code (its face) or a control; a break or
                // widget goes nowhere.
                const uint32_t nKind = nCodePointeur(static_cast<int>(a.n));
                // A handle that holds no bare pointer has kind 0 and is refused along with the
                // break or widget.
                return nKind == 57 || nKind == 140 || nKind == kPOINTEUR_OBJET_GATE;
            }
            if (nBase(nCode) != 111) return false;
            // The type the code names (any object when it names none).
            auto it = m_objets.find(static_cast<int>(a.n));
            // Identifiers are compared in full, not by their last field, so two types with the
            // same short name stay distinct.
            return it != m_objets.end() && it->second.pi &&
                   ((nCode >> 16) == 0 || it->second.sIdentifiant == _sTypeRef(nCode));
        }
    }
    return false;
}

std::string CPilote::_sRefus(uint32_t nCode, const CArgumentPilote& a) const {
    // An empty answer means accepted, which lets bAppelle use this method both as the test and as
    // the explanation. The texts start with a verb because the caller puts "argument 2" or the
    // like before them.
    if (_bAccepte(nCode, a)) return std::string();
    const std::string sParametre = "its parameter (type " + sHex(nCode) + ")";
    if (a.eGenre == CArgumentPilote::OBJET) {
        auto it = m_objets.find(static_cast<int>(a.n));
        if (it == m_objets.end()) return "is no object the driver holds (released or unknown)";
        const std::string sObjet = it->second.pBrut ? std::string(pszGenrePointeur(it->second.nCodeBrut))
                                                    : "an object " + sDernierChamp(it->second.sIdentifiant);
        if (bParametrePointeur(nCode)) return "is " + sObjet + ", which " + sParametre + " does not take (it takes a control or an object with code)";
        if (nBase(nCode) == 111)
            return "is " + sObjet + ", which " + sParametre + " does not take" +
                   ((nCode >> 16) ? " (it takes a " + sDernierChamp(_sTypeRef(nCode)) + ")" : std::string());
        return "does not suit " + sParametre;
    }
    if (bParametrePointeur(nCode)) return "does not suit " + sParametre + ": it takes a control or an object with code";
    if (nBase(nCode) == kPARAM_DATEHEURE) return "does not suit " + sParametre + ": it takes a date or a date-time";
    if (nBase(nCode) == kPARAM_DUREE) return "does not suit " + sParametre + ": it takes a duration";
    if (nBase(nCode) == 111)
        return "does not suit " + sParametre + ": it takes an object" +
               ((nCode >> 16) ? " " + sDernierChamp(_sTypeRef(nCode)) : std::string());
    return "does not suit " + sParametre;
}

// Finds the pointer a GUI parameter wants from the handle's. A face made on the way is also left
// in ppiFace: the caller must release it after the call, which CTrame does.
bool CPilote::_bPointeurParametre(uint32_t nCode, const CArgumentPilote& a, void*& p, void** ppiFace,
                                  std::string& sErreur) const {
    p = nullptr;
    if (a.eGenre != CArgumentPilote::OBJET) return true;  // NULL: a null pointer
    auto it = m_objets.find(static_cast<int>(a.n));
    // The comma form sets the message and answers false in one statement; it recurs below.
    if (it == m_objets.end() || !it->second.pBrut) return sErreur = "is no control nor object with code", false;
    const uint32_t nKind = nCodePointeur(static_cast<int>(a.n));
    p = it->second.pBrut;
    // Without the GUI module the pointer goes as the host was given it (the
    // doubles of the modules' tests).
    bool bCharge = false;
    // The query serves only to learn through bCharge whether the GUI module is loaded, so its
    // reference is given back at once.
    if (void* piModule = pQueryProxyComposante(OBJGATE_COMPOSANTE, 60, bCharge))
        static_cast<IKLLibrary*>(piModule)->Release();
    if (!bCharge) return true;
    if (nBase(nCode) == 0x39) {
        // An object with code: a face (a call's 57 as it came; the face of
        // an object the gate found is asked of the gate for the call).
        if (nKind == kPOINTEUR_OBJET_GATE) {
            *ppiFace = pFaceObjetGUI(p);
            // The face was stored before this test, in the frame's slot, so it is released with
            // the frame on each path.
            if (!*ppiFace) return sErreur = "is an object with code that has no interface", false;
            p = *ppiFace;
        } else if (nKind == 140) {
            *ppiFace = pFaceObjetGUI(pObjetGateDeControleGUI(p));
            // A control leads to a face in two steps: its gate object, then the face for that
            // object's type. Failure of either ends here, since the second step answers null for a
            // null object.
            if (!*ppiFace) return sErreur = "is a control that has no object-with-code interface", false;
            p = *ppiFace;
        }
        return true;
    }
    // A control (0x2B, 0x2D, a chart control 0x7C): the control of the
    // object behind a face or found by the gate.
    if (nKind == 57) p = pObjetDeFaceGUI(p);
    // A face has just been replaced by the object behind it, and an object from the gate is one
    // already; both still have to be searched for their control base. A control (140) is passed as
    // it is.
    if (nKind != 140) p = pControleDeObjetGUI(p);
    if (!p) return sErreur = "is an object with code that is no control", false;
    return true;
}

// Lays the arguments out as the parameter codes demand. On a refusal it returns at once, and what
// was already made is released by the frame's destructor.
bool CPilote::_bTrame(const std::vector<uint32_t>& codes, const std::vector<CArgumentPilote>& args, CTrame& t,
                      uint32_t nIdAppel, std::string& sErreur) const {
    // Positions of the NULL arguments, counted from 1.
    std::vector<int> absents;
    for (size_t k = 0; k < args.size(); ++k) {
        const uint32_t nCode = k < codes.size() ? codes[k] : 0;
        const CArgumentPilote& a = args[k];
        CTrame::CStockage& s = t[k];
        const std::string sPos = "argument " + std::to_string(k + 1);
        if (!_bAccepte(nCode, a)) {
            sErreur = sPos + " " + _sRefus(nCode, a);
            return false;
        }
        if (a.eGenre == CArgumentPilote::NUL) absents.push_back(static_cast<int>(k + 1));
        if (bParametrePointeur(nCode)) {
            // The slot holds the module's pointer (null for NULL) as the
            // parameter takes it; the frame points at the slot.
            std::string sPourquoi;
            if (!_bPointeurParametre(nCode, a, s.pPointeur, &s.piFace, sPourquoi)) {
                sErreur = sPos + " " + sPourquoi;
                return false;
            }
            // Two levels: the stub reads the entry to reach the slot, then the slot to reach the
            // object. A NULL argument thus gives a slot holding null, not a null entry.
            t.Entree(k) = &s.pPointeur;
        } else if (nBase(nCode) == kPARAM_DATEHEURE || nBase(nCode) == kPARAM_DUREE) {
            // The 8 bytes of the value (zero for NULL: the empty date-time,
            // a null duration).
            s.n = a.eGenre == CArgumentPilote::DUREE ? a.n
                  : a.eGenre == CArgumentPilote::NUL ? 0
                                                     : nOctetsDateHeure(a.nDate, a.nHeure);
            t.Entree(k) = &s.n;
        } else if (nBase(nCode) == 0x4A) {
            // Just the entry being null or not carries a meaning here: null tells an absent
            // argument, and the slot's own content stays 0.
            t.Entree(k) = a.eGenre == CArgumentPilote::NUL ? nullptr : &s.n;
        } else if (nBase(nCode) == 111) {
            IObjetComposante* pi = a.eGenre == CArgumentPilote::OBJET ? piObjet(static_cast<int>(a.n)) : nullptr;
            // The GUI module's stubs read the object's interface from a slot.
            if (m_module.Descripteur() && m_module.Descripteur()->nModule == 1) {
                s.pPointeur = pi;
                t.Entree(k) = &s.pPointeur;
            } else {
                // Other modules take the C object itself as the entry, without a slot between.
                t.Entree(k) = pi ? pi->vpGetObjetC() : nullptr;
            }
        } else if (nBase(nCode) == 17) {
            // Through unsigned char, so that 0xE9 is stored as 233 and not as a negative number.
            // _bAccepte has made sure that the text has exactly one character.
            s.n = a.eGenre == CArgumentPilote::TEXTE ? static_cast<unsigned char>(a.s[0]) : 0;
            t.Entree(k) = &s.n;
        } else if (bTexte(nCode)) {
            if (a.eGenre != CArgumentPilote::NUL) {
                // The text is copied first and its address taken from the copy, which lives as
                // long as the frame.
                s.s = a.s;
                s.psz = s.s.c_str();
            }
            t.Entree(k) = &s.psz;
        } else if (bManip(nCode)) {
            switch (a.eGenre) {
                case CArgumentPilote::TEXTE: s.pCompte = pCreeChaineW(a.s); s.manip.nType = STManipAUB::TYPE_CHAINE_UNICODE; break;
                case CArgumentPilote::TEXTE_A: s.pCompte = pCreeOctets(a.octets, true); s.manip.nType = STManipAUB::TYPE_CHAINE_ANSI; break;
                case CArgumentPilote::BINAIRE: s.pCompte = pCreeOctets(a.octets, false); s.manip.nType = STManipAUB::TYPE_BINAIRE; break;
                // NULL goes as a wide text without data, so the pair always carries a type.
                default: s.manip.nType = STManipAUB::TYPE_CHAINE_UNICODE; break;
            }
            // The buffer keeps a single owner: pCompte is released with the frame, and the pair
            // merely points at it.
            s.manip.pData = s.pCompte;
            t.Entree(k) = &s.manip;
        } else if (nBase(nCode) == 28) {
            if (a.eGenre == CArgumentPilote::BINAIRE) s.pCompte = pCreeOctets(a.octets, false);
            t.Entree(k) = &s.pCompte;
        } else if (bChaineCompte(nCode)) {
            if (a.eGenre == CArgumentPilote::TEXTE) s.pCompte = pCreeChaineW(a.s);
            t.Entree(k) = &s.pCompte;
        } else if (nBase(nCode) == 30) {
            if (a.eGenre == CArgumentPilote::IMAGE) s.pMemo = pCreeMemoImageFichier(a.s);
            // The memo itself is the entry, without a slot; NULL leaves the entry null.
            t.Entree(k) = s.pMemo;
        } else if (nBase(nCode) == 18) {
            // An 8-bit text: the slot holds its address (null for NULL).
            if (a.eGenre == CArgumentPilote::TEXTE_A) {
                s.sA = a.octets;
                s.pszA = s.sA.c_str();
            }
            t.Entree(k) = &s.pszA;
        } else if (nBase(nCode) == 19) {
            // A counted 8-bit string object (CXYString<char>), as 16 is a wide one.
            if (a.eGenre == CArgumentPilote::TEXTE_A) s.pCompte = pCreeOctets(a.octets, true);
            t.Entree(k) = &s.pCompte;
        } else if (bValeurAny(nCode)) {
            if (a.eGenre != CArgumentPilote::NUL) s.pAny = pCreeAnyArgument(a);
            // The value's own address, as the parameter is passed by address. A NULL argument
            // gives a null entry, not a value flagged null.
            t.Entree(k) = s.pAny;
        } else if (nBase(nCode) == 12) {
            s.d = a.eGenre == CArgumentPilote::REEL ? a.d : static_cast<double>(a.n);
            t.Entree(k) = &s.d;
        } else {
            int nOctets = 4;
            bool bSigne = true;
            bEntier(nCode, nOctets, bSigne);
            // NULL becomes 0. A code that no branch above handles can come here with NULL only, as
            // _bAccepte refuses the other kinds for it.
            const int64_t n = a.eGenre == CArgumentPilote::NUL ? 0 : a.n;
            const int nBits = nOctets * 8;
            // One signed byte allows -128 to 127, one unsigned byte 0 to 255. Eight bytes skip the
            // test: every int64_t fits, and the shift would reach the width of the type.
            const bool bDans = nBits == 64 ||
                               (bSigne ? n >= -(int64_t{1} << (nBits - 1)) && n < (int64_t{1} << (nBits - 1))
                                       : n >= 0 && n < (int64_t{1} << nBits));
            // A boolean has 32 bits of room but takes just 0 and 1, so 2 is refused.
            if (!bDans || (nBase(nCode) == 1 && n != 0 && n != 1)) {
                sErreur = sPos + " is out of range for its parameter (type " + sHex(nCode) + "): " + std::to_string(n);
                return false;
            }
            s.n = n;  // little-endian: a narrower view reads the low bytes
            t.Entree(k) = &s.n;
        }
    }
    // Last, once all arguments have passed: a refused call leaves nothing in the virtual machine
    // under its number. The caller withdraws the list after the stub.
    VM().SetArgumentsAbsents(nIdAppel, std::move(absents));
    return true;
}

// ---- Errors and results ----
bool CPilote::_bLitErreur(CResultatPilote& res, std::string& sErreur) const {
    return _bLitErreurDe(m_module.Objet(), res, sErreur);
}

bool CPilote::_bLitErreurDe(IKLLibrary* piLib, CResultatPilote& res, std::string& sErreur) const {
    CXError* e = piLib ? piLib->pclGetError() : nullptr;
    // Level 1 on the error object means no error. True from this method means that there was one,
    // the reverse of the methods that return success.
    if (!e || nErreurU32(e, ERR_OFS_NIVEAU) == 1) return false;
    res.nErreurNiveau = nErreurU32(e, ERR_OFS_NIVEAU);
    res.nErreurCode = nErreurU32(e, ERR_OFS_CODE);
    res.sErreurMessage = sErreurTexte(e, ERR_OFS_MSG_UTILISATEUR);
    // Everything needed has been copied out by now. Without the clearing, the next call on this
    // module would find the same error and fail.
    EffaceErreurVM(e);
    sErreur = "error " + std::to_string(res.nErreurCode) + ": " + sVersUTF8(res.sErreurMessage);
    return true;
}

bool CPilote::_bTermine(CResultatPilote& res, std::string& sErreur) {
    if (res.nCode == CHostResultat::kCODE_MULTIPLE) {
        // Runs parallel to valeurs, with 0 where the value is no object.
        res.objetsMultiple.assign(res.valeurs.size(), 0);
        for (size_t i = 0; i < res.valeurs.size(); ++i) {
            CHostResultat& v = res.valeurs[i];
            const uint32_t nCode = static_cast<uint32_t>(v.nCode);
            if (nBase(nCode) == 111 || bResultatPointeur(nCode)) {
                res.objetsMultiple[i] = _nGarde(v.pObjet, nCode);
                // The reference now belongs to the handle, so the result must not keep the pointer
                // as well.
                v.pObjet = nullptr;
            }
        }
    }
    if (nBase(static_cast<uint32_t>(res.nCode)) == 112) {
        // The array's objects, kept as handles of their own.
        for (void*& p : res.elementsObjets) {
            // 111 without a reference number: an object of another module is kept with an empty
            // type name.
            res.objetsTableau.push_back(_nGarde(p, 111));
            p = nullptr;
        }
        res.elementsObjets.clear();
    }
    if (nBase(static_cast<uint32_t>(res.nCode)) == 111 || bResultatPointeur(static_cast<uint32_t>(res.nCode))) {
        res.nObjet = _nGarde(res.pObjet, static_cast<uint32_t>(res.nCode));
        res.pObjet = nullptr;
    }
    // Objects are turned into handles before the error is read, so that a call which fails after
    // giving an object does not lose it; the handle is then still in res.
    return !_bLitErreur(res, sErreur);
}

// ---- Calls ----
// The stub runs under a call record of its own, so that a call made from
// inside it (an event's code calling the module again) has its own record,
// result slot and error reading. A stub that redirects the call is followed
// into the module the shop holds under the target number.
bool CPilote::_bAppelleStub(const STKLSyntaxe& stSyntaxe, size_t nSyntaxe, uint32_t nIndice, IKLLibrary* piLib,
                            CTrame& t, uint32_t nId, CResultatPilote& res, std::string& sErreur) {
    // pst, nSyntaxe, nIndice and piLib describe the stub to run next. Each redirection replaces
    // all four, while the frame and the call number stay the same.
    const STKLSyntaxe* pst = &stSyntaxe;
    for (int nRebond = 0;; ++nRebond) {
        if (!pst->pfnHandler) {
            sErreur = "syntax " + std::to_string(nSyntaxe) + " of function index " + std::to_string(nIndice) +
                      " has no implementation in the module";
            return false;
        }
        // A fresh record for each stub, so nothing one stub wrote into it reaches the next.
        STKLAppel appel{};
        appel.piVM = &VM();
        appel.nIndice = nIndice;
        // The same slot for the whole chain, which lets bAppelle fetch the result wherever the
        // call ended.
        appel.nSlotResultat = nId;
        appel.nValeur = m_nNbArgumentsAppel;
        STKLAppel* ancien = piLib->ChangeContexteAppel(&appel);
        const int rc = pst->pfnHandler(&appel, piLib, t.ppFrame());
        // The previous record goes back before anything is tested, so each way out of this loop
        // leaves the module as it was found.
        piLib->ChangeContexteAppel(ancien);
        if (rc == 0) {
            // The error is the called module's: read it now (a followed call
            // may have reached another module than the driver's).
            if (piLib != m_module.Objet() && _bLitErreurDe(piLib, res, sErreur)) {
                // The result is taken here because bAppelle returns on false without reaching its
                // own bPrendResultat.
                VM().bPrendResultat(nId, res);
                return false;
            }
            return true;
        }
        CXError* e = piLib->pclGetError();
        // A redirection needs both signs: an answer of 1 and the special level on the module's
        // error object. Anything else but 0 is a failure.
        if (rc != 1 || !e || nErreurU32(e, ERR_OFS_NIVEAU) != kNIVEAU_REBOND) {
            sErreur = "the stub answered " + std::to_string(rc) + " without redirecting the call";
            return false;
        }
        // This level is a signal, not an error; left in place it would be read as one after the
        // call.
        EffaceErreurVM(e);
        // The stub has written its target, module number and function index, into the record it
        // was given.
        const uint32_t nModule = appel.nModuleCible;
        nIndice = appel.nIndice;
        const std::string sCible = "module " + std::to_string(nModule) + " function index " + std::to_string(nIndice);
        // With a limit of 8, up to seven redirections are followed and eight stubs run; an eighth
        // redirection ends here.
        if (nRebond + 1 >= kMAX_REBONDS) {
            sErreur = "the call was redirected more than " + std::to_string(kMAX_REBONDS) + " times";
            return false;
        }
        CModule* pCible = ModuleBoutique(static_cast<int>(nModule));
        const STKLComposante* d = pCible ? pCible->Descripteur() : nullptr;
        // The index comes from the module that redirected, so it is checked against the target's
        // own table before it is used.
        if (!d || !pCible->Objet() || nIndice >= static_cast<uint32_t>(d->nNbFonction)) {
            sErreur = "the call was redirected to " + sCible + ", which the library shop does not have";
            return false;
        }
        // The same syntax position of the target, else its first.
        const STKLFonction& stF = d->pstFonctions[nIndice];
        const size_t nNb = stF.nNbSyntaxe;
        if (nNb == 0 || !stF.pstSyntaxes) {
            sErreur = "the call was redirected to " + sCible + ", which has no syntax";
            return false;
        }
        // From position 2, a target with three syntaxes gets its third one; a target with two gets
        // its first.
        nSyntaxe = nSyntaxe < nNb ? nSyntaxe : 0;
        pst = &stF.pstSyntaxes[nSyntaxe];
        // From here on the call context and the error object are those of the target module.
        piLib = pCible->Objet();
    }
}

bool CPilote::bAppelle(const std::string& sFonction, const std::vector<CArgumentPilote>& args, CResultatPilote& res,
                       std::string& sErreur) {
    res = CResultatPilote{};
    IKLLibrary* piLib = m_module.Objet();
    if (!piLib) {
        sErreur = "the module has no module object";
        return false;
    }
    for (const CFonctionInfo& f : m_fonctions) {
        // The first function of that name decides: below this line each path returns, so a second
        // one of the same name is not tried.
        if (f.sNom != sFonction) continue;
        const STKLFonction& stF = m_module.Descripteur()->pstFonctions[f.nIndice];
        // Whether a plain syntax has exactly this many parameters; if so, a variable-list syntax
        // must not take the call with an empty list.
        bool bOrdinaire = false;
        for (const CSyntaxeInfo& si : f.syntaxes)
            bOrdinaire = bOrdinaire || (!(si.nMot & (KLL_SYNTAXE_METHODE | 0x80)) &&
                                        static_cast<size_t>(si.nNbParam()) == args.size());
        // Order matters: the first syntax that accepts the arguments is called, even if a later
        // one would suit as well.
        for (size_t sx = 0; sx < f.syntaxes.size(); ++sx) {
            const CSyntaxeInfo& si = f.syntaxes[sx];
            if (si.nMot & KLL_SYNTAXE_METHODE) continue;  // called through bMethode
            // Bit 7: the procedure-call form, or a variable list after the
            // fixed parameters, taken only for arguments beyond them.
            const size_t nFixes = static_cast<size_t>(si.nNbParam());
            // (A procedure-call form given no argument beyond its fixed ones,
            // as SOAPPrepare of an operation without parameters, is taken
            // when no ordinary syntax has as many parameters.)
            const bool bListe = (si.nMot & 0x80) && (args.size() > nFixes || (args.size() == nFixes && !bOrdinaire));
            // With one fixed parameter, three arguments make a list call. One argument does so
            // only when no plain syntax takes one parameter.
            if ((si.nMot & 0x80) && !bListe) continue;
            if (!bListe && nFixes != args.size()) continue;
            // The signature starts with the result's code; the parameters follow, so codes[0]
            // belongs to the first argument.
            std::vector<uint32_t> codes(si.signature.begin() + (si.signature.empty() ? 0 : 1), si.signature.end());
            // There are at least nFixes arguments here, as both forms that get this far require
            // it.
            const std::vector<CArgumentPilote> fixes(args.begin(), args.begin() + static_cast<long>(nFixes));
            bool bConvient = true;
            for (size_t k = 0; k < fixes.size() && bConvient; ++k) bConvient = _bAccepte(k < codes.size() ? codes[k] : 0, fixes[k]);
            for (size_t k = nFixes; k < args.size() && bConvient; ++k) bConvient = bArgumentListe(args[k]);
            if (!bConvient) continue;
            // A new number for each call keys its result slot, its absent arguments and its list
            // in the virtual machine, which keeps nested calls apart.
            const uint32_t nId = m_nProchainAppel++;
            // The frame holds the fixed arguments only; those beyond are read by the module
            // through the virtual machine.
            CTrame t(fixes.size());
            if (!_bTrame(codes, fixes, t, nId, sErreur)) return false;
            // Every argument, fixed ones included, by its position for the
            // module that reads its variable list (slot 211).
            // The call record tells how many arguments the call has.
            if (bListe) VM().SetArguments(nId, ArgumentsListe(args));
            m_nNbArgumentsAppel = bListe ? static_cast<uint32_t>(args.size()) : 0;
            const bool bAppele = _bAppelleStub(stF.pstSyntaxes[sx], sx, static_cast<uint32_t>(f.nIndice), piLib, t,
                                               nId, res, sErreur);
            // Withdrawn before the outcome is looked at, so that a failed call leaves neither the
            // count nor the lists behind.
            m_nNbArgumentsAppel = 0;
            VM().SetArgumentsAbsents(nId, {});
            if (bListe) VM().SetArguments(nId, {});
            if (!bAppele) return false;
            VM().bPrendResultat(nId, res);
            // Last, because it needs the result to have been taken: it makes the handles, and the
            // module's error then decides the answer.
            return _bTermine(res, sErreur);
        }
        sErreur = "no syntax of " + sFonction + " takes these " + std::to_string(args.size()) + " argument(s)";
        // Why the first syntax of as many parameters refused them.
        for (const CSyntaxeInfo& si : f.syntaxes) {
            if ((si.nMot & (KLL_SYNTAXE_METHODE | 0x80)) || static_cast<size_t>(si.nNbParam()) != args.size()) continue;
            for (size_t k = 0; k < args.size(); ++k) {
                // Shifted by one, as entry 0 of the signature is the result.
                const uint32_t nCode = k + 1 < si.signature.size() ? si.signature[k + 1] : 0;
                const std::string sRefus = _sRefus(nCode, args[k]);
                if (!sRefus.empty()) {
                    sErreur += ": argument " + std::to_string(k + 1) + " " + sRefus;
                    return false;
                }
            }
            break;
        }
        return false;
    }
    sErreur = "no function named " + sFonction;
    return false;
}

bool CPilote::_bAppelleMethode(const CFonctionInfo& f, int nObjet, const std::vector<CArgumentPilote>& args,
                               CResultatPilote& res, std::string& sErreur) {
    const STKLFonction& stF = m_module.Descripteur()->pstFonctions[f.nIndice];
    // The object is checked like an ordinary argument, against the method's first parameter.
    const CArgumentPilote objet = CArgumentPilote::Objet(nObjet);
    for (size_t sx = 0; sx < f.syntaxes.size(); ++sx) {
        const CSyntaxeInfo& si = f.syntaxes[sx];
        // The object counts as a parameter: two arguments need a syntax with three.
        if (!(si.nMot & KLL_SYNTAXE_METHODE) || si.nNbParam() != static_cast<int>(args.size() + 1)) continue;
        if (si.signature.size() < 2 || !_bAccepte(si.signature[1], objet)) continue;
        // Skips the result and the object. The object goes to the stub as its own argument and has
        // no entry in the frame.
        std::vector<uint32_t> codes(si.signature.begin() + 2, si.signature.end());
        bool bConvient = true;
        for (size_t k = 0; k < args.size() && bConvient; ++k) bConvient = _bAccepte(k < codes.size() ? codes[k] : 0, args[k]);
        if (!bConvient) continue;
        const uint32_t nId = m_nProchainAppel++;
        CTrame t(args.size());
        if (!_bTrame(codes, args, t, nId, sErreur)) return false;
        CCtxInfo ctx;
        ctx.m_piVM = &VM();
        // Method stubs have no STKLAppel record; the call number that ties them to the absent
        // arguments travels in the context instead.
        ctx.m_nMotContexte = nId;
        auto pfn = KLL_pfnDepuisSyntaxe<PFN_KLLMethodeStub>(stF.pstSyntaxes[sx].pfnHandler);
        pfn(piObjet(nObjet)->vpGetObjetC(), reinterpret_cast<unsigned char**>(t.ppFrame()), &ctx,
            m_module.Objet()->pclGetError());
        // Withdrawn before the result is read, under the number given to _bTrame above.
        VM().SetArgumentsAbsents(nId, {});
        VM().bPrendResultatContexte(&ctx, res);
        return _bTermine(res, sErreur);
    }
    sErreur = "no method syntax of " + f.sNom + " takes these " + std::to_string(args.size()) + " argument(s)";
    return false;
}

bool CPilote::bMethode(int nObjet, const std::string& sMethode, const std::vector<CArgumentPilote>& args,
                       CResultatPilote& res, std::string& sErreur) {
    res = CResultatPilote{};
    const CClasse* c = _pClasseObjet(nObjet, sErreur);
    if (!c) return false;
    const STKLComposante* d = m_module.Descripteur();
    // The class lists its methods as pointers to entries, each naming a function of the module's
    // general table.
    auto ppst = static_cast<const STKLMethodeClasse* const*>(c->pst->pAliasMethodes);
    for (uint32_t i = 0; ppst && i < c->pst->nNbAliasMethode; ++i) {
        const STKLMethodeClasse* m = ppst[i];
        // The high 16 bits are a module number and the low 16 a function index: 0x00280003 is
        // function 3 of module 40. Entries that name another module are passed over, as
        // m_fonctions holds this module's functions only.
        if (!m || static_cast<uint16_t>(m->nFonction >> 16) != static_cast<uint16_t>(d->nModule)) continue;
        for (const CFonctionInfo& f : m_fonctions)
            if (f.nIndice == static_cast<uint16_t>(m->nFonction & 0xFFFF) && f.sNom == sMethode)
                return _bAppelleMethode(f, nObjet, args, res, sErreur);
    }
    sErreur = "the type " + c->sNom + " has no method " + sMethode;
    return false;
}

bool CPilote::bCree(const std::string& sClasse, CResultatPilote& res, std::string& sErreur,
                    IListeAttribut* piAttributs) {
    res = CResultatPilote{};
    const int n = nClasse(sClasse);
    if (n < 0) {
        sErreur = "no type named " + sClasse;
        return false;
    }
    const STKLOClasse* pst = m_classes[static_cast<size_t>(n)]->pst;
    // Only the first constructor is used.
    if (!pst->pstConstructeurs || pst->nNbConstructeur == 0 || !pst->pstConstructeurs[0].pfnHandler) {
        sErreur = "the type " + sClasse + " has no constructor";
        return false;
    }
    CCtxInfo ctx;
    ctx.m_piVM = &VM();
    ctx.m_piListeAttribut = piAttributs;
    // A frame with a single null entry: the constructor gets no arguments, and any attributes
    // reach it through the context.
    unsigned char* aucun[1] = {nullptr};
    auto pfn = KLL_pfnDepuisSyntaxe<PFN_KLLConstructeurStub>(pst->pstConstructeurs[0].pfnHandler);
    IObjetComposante* pi = pfn(aucun, &ctx, m_module.Objet() ? m_module.Objet()->pclGetError() : nullptr);
    res.nCode = static_cast<int>(111u);
    res.pObjet = pi;
    // Kept before the error is read, so an object made by a constructor that also reports an error
    // has an owner. Code 0 carries no type reference; the class comes from the object.
    res.nObjet = _nGarde(pi, 0);
    res.pObjet = nullptr;
    if (_bLitErreur(res, sErreur)) return false;
    if (!pi) {
        // Covers a constructor that answers null without reporting an error; a reported error has
        // priority, as it says more.
        sErreur = "the constructor of " + sClasse + " gave no object";
        return false;
    }
    return true;
}

const STKLProprieteClasse* CPilote::_pPropriete(const CClasse& c, const std::string& sNom) const {
    // The table holds hashes, not names: the lookup ignores case and accents, and the first entry
    // with the same hash is taken.
    const uint32_t h = KLL_nHashNom(s_sNomHash(sNom).c_str());
    for (uint32_t i = 0; c.pst->pstProprietes && i < c.pst->nNbPropriete; ++i)
        if (c.pst->pstProprietes[i].nHashNom == h) return &c.pst->pstProprietes[i];
    return nullptr;
}

const STKLTableauClasse* CPilote::_pTableau(const CClasse& c, const std::string& sNom) const {
    const uint32_t h = KLL_nHashNom(s_sNomHash(sNom).c_str());
    // Arrays have a table of their own, so a property and an array may share a name.
    auto pst = static_cast<const STKLTableauClasse*>(c.pst->pEnumerateurs);
    for (uint32_t i = 0; pst && i < c.pst->nNbEnumerateur; ++i)
        if (pst[i].nHashNom == h) return &pst[i];
    return nullptr;
}

bool CPilote::bLitPropriete(int nObjet, const std::string& sNom, CResultatPilote& res, std::string& sErreur) {
    res = CResultatPilote{};
    const CClasse* c = _pClasseObjet(nObjet, sErreur);
    if (!c) return false;
    const STKLProprieteClasse* p = _pPropriete(*c, sNom);
    if (!p) {
        sErreur = "the type " + c->sNom + " has no property " + sNom;
        return false;
    }
    // The first getter is preferred and the second serves only when there is none.
    const void* pfnGetter = p->pfnGetter1 ? p->pfnGetter1 : p->pfnGetter2;
    if (!pfnGetter) {
        sErreur = "the property " + sNom + " cannot be read";
        return false;
    }
    CCtxInfo ctx;
    ctx.m_piVM = &VM();
    reinterpret_cast<PFN_KLLGetterStub>(const_cast<void*>(pfnGetter))(piObjet(nObjet)->vpGetObjetC(), &ctx,
                                                                      m_module.Objet()->pclGetError());
    // The value is found through the context, as a getter has no call number.
    VM().bPrendResultatContexte(&ctx, res);
    return _bTermine(res, sErreur);
}

bool CPilote::bEcritPropriete(int nObjet, const std::string& sNom, const CArgumentPilote& arg, bool bDirect,
                              CResultatPilote& res, std::string& sErreur) {
    res = CResultatPilote{};
    const CClasse* c = _pClasseObjet(nObjet, sErreur);
    if (!c) return false;
    const STKLProprieteClasse* p = _pPropriete(*c, sNom);
    if (!p) {
        sErreur = "the type " + c->sNom + " has no property " + sNom;
        return false;
    }
    // The caller's choice is followed strictly: a missing direct setter is an error and does not
    // fall back on the ordinary one.
    const void* pfnSetter = bDirect ? p->pfnSetterDirect : p->pfnSetter;
    if (!pfnSetter) {
        sErreur = std::string("the property ") + sNom + (bDirect ? " has no direct setter" : " is read-only");
        return false;
    }
    const uint32_t nId = m_nProchainAppel++;
    CTrame t(1);
    // The property's type serves as the code of a single parameter, so the same checks and
    // conversions apply as for a function's argument.
    if (!_bTrame({static_cast<uint32_t>(p->nType)}, {arg}, t, nId, sErreur)) return false;
    CCtxInfo ctx;
    ctx.m_piVM = &VM();
    ctx.m_nMotContexte = nId;
    reinterpret_cast<PFN_KLLSetterStub>(const_cast<void*>(pfnSetter))(
        piObjet(nObjet)->vpGetObjetC(), reinterpret_cast<unsigned char**>(t.ppFrame()), &ctx,
        m_module.Objet()->pclGetError());
    VM().SetArgumentsAbsents(nId, {});
    // No result is taken from a setter; this reads the module's error.
    return _bTermine(res, sErreur);
}

bool CPilote::bCopie(int nCible, int nSource, CResultatPilote& res, std::string& sErreur) {
    res = CResultatPilote{};
    const CClasse* c = _pClasseObjet(nCible, sErreur);
    if (!c) return false;
    // An unknown source answers -1, which cannot equal the target's class since _pClasseObjet has
    // just accepted that one. Both stubs' arguments are thus objects of the same type.
    if (nClasseObjet(nSource) != nClasseObjet(nCible)) {
        // (built in steps: gcc 12 warns wrongly on a literal + a temporary)
        sErreur = "$";
        sErreur += std::to_string(nSource) + " is not a " + c->sNom;
        return false;
    }
    if (!c->pst->pfnConstruction) {
        sErreur = "the type " + c->sNom + " has no copy";
        return false;
    }
    CCtxInfo ctx;
    ctx.m_piVM = &VM();
    // Target first, source second.
    reinterpret_cast<PFN_KLLCopieStub>(const_cast<void*>(c->pst->pfnConstruction))(
        piObjet(nCible)->vpGetObjetC(), piObjet(nSource)->vpGetObjetC(), &ctx, m_module.Objet()->pclGetError());
    return _bTermine(res, sErreur);
}

bool CPilote::bRAZ(int nObjet, CResultatPilote& res, std::string& sErreur) {
    res = CResultatPilote{};
    const CClasse* c = _pClasseObjet(nObjet, sErreur);
    if (!c) return false;
    if (!c->pst->pfnRAZ) {
        sErreur = "the type " + c->sNom + " has no reset";
        return false;
    }
    CCtxInfo ctx;
    ctx.m_piVM = &VM();
    reinterpret_cast<PFN_KLLRAZStub>(const_cast<void*>(c->pst->pfnRAZ))(piObjet(nObjet)->vpGetObjetC(), &ctx,
                                                                        m_module.Objet()->pclGetError());
    return _bTermine(res, sErreur);
}

// ---- Arrays ----
IObjetCollection* CPilote::_piCollection(int nObjet, const std::string& sTableau, const STKLTableauClasse*& pst,
                                         CResultatPilote& res, std::string& sErreur, bool bCurseur) {
    // Shared by the array methods. The collection comes with one reference, which the caller must
    // release on each of its paths.
    res = CResultatPilote{};
    const CClasse* c = _pClasseObjet(nObjet, sErreur);
    if (!c) return nullptr;
    pst = _pTableau(*c, sTableau);
    if (!pst || !pst->pfnTableau) {
        sErreur = "the type " + c->sNom + " has no array " + sTableau;
        return nullptr;
    }
    // A cursor has other slots than a collection, so calling it as one would run the wrong
    // functions. Only bParcourt, which tells the two apart, asks for cursors.
    if (bTableauCurseur(*pst) && !bCurseur) {
        sErreur = "the array " + sTableau + " is a cursor, only walked (with [*])";
        return nullptr;
    }
    CCtxInfo ctx;
    ctx.m_piVM = &VM();
    IObjetCollection* pi = reinterpret_cast<PFN_KLLTableauStub>(const_cast<void*>(pst->pfnTableau))(
        piObjet(nObjet)->vpGetObjetC(), &ctx, m_module.Objet()->pclGetError());
    // The error is looked at even when a collection came back; that one is then released and not
    // handed on.
    if (_bLitErreur(res, sErreur)) {
        if (pi) pi->vRelease();
        return nullptr;
    }
    if (!pi) sErreur = "the array " + sTableau + " gave no collection";
    return pi;
}

bool CPilote::bNbElement(int nObjet, const std::string& sTableau, int& n, CResultatPilote& res, std::string& sErreur) {
    n = 0;
    const STKLTableauClasse* pst = nullptr;
    IObjetCollection* pi = _piCollection(nObjet, sTableau, pst, res, sErreur, false);
    if (!pi) return false;
    CCtxInfo ctx;
    ctx.m_piVM = &VM();
    n = pi->vnGetNbElementCollection(&ctx, m_module.Objet()->pclGetError());
    // Released before the error is read: the count is already copied, and the error lives in the
    // module, not in the collection.
    pi->vRelease();
    res.nCode = 8;
    res.nEntier = n;
    return !_bLitErreur(res, sErreur);
}

bool CPilote::bElement(int nObjet, const std::string& sTableau, int nIndice, CResultatPilote& res,
                       std::string& sErreur) {
    const STKLTableauClasse* pst = nullptr;
    IObjetCollection* pi = _piCollection(nObjet, sTableau, pst, res, sErreur, false);
    if (!pi) return false;
    // Elements of other kinds are refused before being fetched, because the code below treats each
    // as an object.
    if (nBase(pst->nType) != 111) {
        pi->vRelease();
        sErreur = "the elements of " + sTableau + " are of type " + sHex(pst->nType) +
                  ", which the driver does not read";
        return false;
    }
    CCtxInfo ctx;
    ctx.m_piVM = &VM();
    IObjetBase* piElement = pi->vpiGetElementCollection(nIndice, &ctx, m_module.Objet()->pclGetError());
    pi->vRelease();
    // The component interface is asked for while the element is still held. Its reference goes to
    // the handle, and the base reference is dropped right after.
    IObjetComposante* piComposante = piElement ? piElement->vpiGetIObjetComposante() : nullptr;
    if (piElement) piElement->vRelease();
    res.nCode = static_cast<int>(pst->nType);
    res.nObjet = _nGarde(piComposante, pst->nType);
    // The module's own message comes before the general one below, which serves when an index
    // simply has no element.
    if (_bLitErreur(res, sErreur)) return false;
    if (!piElement) {
        sErreur = "the array " + sTableau + " has no element " + std::to_string(nIndice);
        return false;
    }
    return true;
}

bool CPilote::bElements(int nObjet, const std::string& sTableau, std::vector<int>& objets, CResultatPilote& res,
                        std::string& sErreur) {
    objets.clear();
    // Each element's handle is left to the caller. If the walk stops on an error, those collected
    // so far are still in objets and still to be released.
    return bParcourt(
        nObjet, sTableau,
        [&](int nElement, CResultatPilote&, std::string&) {
            objets.push_back(nElement);
            return true;
        },
        res, sErreur);
}

bool CPilote::bParcourt(int nObjet, const std::string& sTableau, const FnElementPilote& fn, CResultatPilote& res,
                        std::string& sErreur) {
    const STKLTableauClasse* pst = nullptr;
    IObjetCollection* piCollection = _piCollection(nObjet, sTableau, pst, res, sErreur, true);
    if (!piCollection) return false;
    int n = 0;
    if (!bTableauCurseur(*pst)) {
        // A plain collection is asked for again by bNbElement and by each bElement, so this one
        // has only served to tell the two forms apart.
        piCollection->vRelease();
        if (!bNbElement(nObjet, sTableau, n, res, sErreur)) return false;
        // The count is read once, before the walk. If fn shortens the array, bElement fails on a
        // missing index and the walk ends with that error.
        for (int i = 0; i < n; ++i) {
            if (!bElement(nObjet, sTableau, i, res, sErreur)) return false;
            // False from fn stops the walk and is the method's answer; the message is the one fn
            // left in sErreur.
            if (!fn(res.nObjet, res, sErreur)) return false;
        }
    } else {
        // A forward-only cursor: first, then next until it answers 1; each
        // step's current element is kept as a handle during the step (the
        // cursor reuses its element once the handle is released).
        auto* pi = reinterpret_cast<IObjetCurseurSimple*>(piCollection);
        CXError* e = m_module.Objet()->pclGetError();
        CCtxInfo ctx;
        ctx.m_piVM = &VM();
        for (int rc = pi->veGetPremier(&ctx, e); rc == 0; rc = pi->veGetSuivant(&ctx, e)) {
            // An error reported along with a step ends the walk here. It has been cleared from the
            // module by this reading, so it is remembered in res for the test after the loop.
            if (_bLitErreur(res, sErreur)) break;
            IObjetBase* piElement = nullptr;
            // The third way out of the loop: no current element, which without an error counts as
            // the end.
            if (pi->veGetCourant(&piElement, &ctx, e) != 0 || !piElement) break;
            IObjetComposante* piComposante = piElement->vpiGetIObjetComposante();
            piElement->vRelease();
            ++n;
            // fn receives the handle and decides when to release it; holding it beyond the step
            // keeps the cursor from reusing that element.
            if (!fn(_nGarde(piComposante, pst->nType), res, sErreur)) {
                pi->vRelease();
                return false;
            }
        }
        pi->vRelease();
        // res is tested first, because an error read inside the loop is no longer in the module;
        // the second test catches one set by the last step.
        if (res.bErreur() || _bLitErreur(res, sErreur)) return false;
    }
    // Replaces what the last element left in res by the number of elements walked.
    res = CResultatPilote{};
    res.nCode = 8;
    res.nEntier = n;
    return true;
}

bool CPilote::bAjouteElement(int nObjet, const std::string& sTableau, const CArgumentPilote& arg,
                             CResultatPilote& res, std::string& sErreur) {
    const STKLTableauClasse* pst = nullptr;
    IObjetCollection* pi = _piCollection(nObjet, sTableau, pst, res, sErreur, false);
    if (!pi) return false;
    IObjetCollectionModifiable* piModifiable = pi->vpiGetIObjetCollectionModifiable();  // one reference
    if (!piModifiable) {
        pi->vRelease();
        sErreur = "the array " + sTableau + " cannot be added to";
        return false;
    }
    IObjetComposante* piElement = arg.eGenre == CArgumentPilote::OBJET ? piObjet(static_cast<int>(arg.n)) : nullptr;
    // Checked here because the collection is handed a bare object: it must be a component object
    // and of the type that the array's code names, if it names one.
    if (!piElement || !_bAccepte(pst->nType, arg)) {
        piModifiable->vRelease();
        pi->vRelease();
        const std::string sType = sDernierChamp(_sTypeRef(pst->nType));
        sErreur = "the array " + sTableau + " takes objects" + (sType.empty() ? std::string() : " of type " + sType);
        return false;
    }
    CCtxInfo ctx;
    ctx.m_piVM = &VM();
    CXError* e = m_module.Objet()->pclGetError();
    IObjetBase* piBase = piElement->vpiGetObjetBase();  // one reference, for the call
    // Filled by the collection but not used for the result.
    int nPosition = -1;
    const int rc = piModifiable->veAjouteElementCollection(piBase, nPosition, &ctx, e);
    if (piBase) piBase->vRelease();
    piModifiable->vRelease();
    // The count after the add (the module's out value is a count for some
    // collections, the new element's index for others).
    const int n = rc == 0 ? pi->vnGetNbElementCollection(&ctx, e) : 0;
    // The collection is held until the new count has been read from it.
    pi->vRelease();
    res.nCode = 8;
    res.nEntier = n;
    // The module's own error has priority; the answer code is reported only when the collection
    // refused without giving one.
    if (_bLitErreur(res, sErreur)) return false;
    if (rc != 0) {
        sErreur = "the array " + sTableau + " refused the element (" + sHex(static_cast<uint32_t>(rc)) + ")";
        return false;
    }
    return true;
}

}  // namespace kvhost
