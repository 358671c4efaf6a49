// The test module's object type tstCompteur and the functions whose
// arguments and results have the types the driver converts: a counter with a
// value, a name, a binary content, a parent and children (an array member),
// two methods, and functions taking and giving texts, typed texts, binary
// strings, values of any type, procedure references and objects.
#include "host/tests/testmod/TestObjets.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IObjetCollection.h"
#include "base/abi/ITypeDescription.h"
#include "base/component/KLL.h"
#include "base/errors/XError.h"
#include "base/objects/ObjetComposante.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "host/tests/testmod/CodesTypes.h"

// Implements a reference-counted counter object and a set of plain functions, and describes both
// to the virtual machine in constant tables. A function record leads to its syntaxes, and each
// syntax pairs a stub with a position in the signature array. The stub reads its arguments through
// untyped pointers, does the work or calls the object, and hands the address of a local result to
// the machine. An object result travels as its component interface, together with one reference
// for the receiver. Record positions, signature offsets and hand-written counts must agree with
// each other, as the compiler checks almost none of them.
extern const _stMyModuleInfo gstMyModuleInfo99;

namespace {

// ---- The object type ----

class CTstCompteur final : public CObjetComposante {
public:
    static ITypeDescription* ms_piType;
    // Goes up in the constructor and down in the destructor; TstVivants returns it, so a test can
    // see whether a reference was left unreleased.
    static int ms_nVivants;

    // The object starts with one reference, which belongs to whoever created it.
    CTstCompteur() : CObjetComposante(1) { ++ms_nVivants; }
    ~CTstCompteur() override {
        // Gives back the reference that the list holds on each child; a child that is still
        // referenced elsewhere survives.
        for (CTstCompteur* p : m_enfants) p->vRelease();
        --ms_nVivants;
    }

    // Must be the address of the CTstCompteur itself, because pclObjet casts the untyped pointer
    // straight back without adjusting it.
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override {
        // The source is taken to be a CTstCompteur without a check; another type of object would
        // be read as the wrong layout.
        CopieObjet(pclCtx, pclErreur, static_cast<CTstCompteur*>(piSource->vpGetObjetC()));
    }
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        // The caller receives its own reference and must release it; the collection relies on this
        // for the elements it gives out.
        vAddRef();
        return pGetIObjetBase();
    }

    // Notes whether the declaration came with an attribute list.
    static CTstCompteur* s_pclCreeObjet(CCtxInfo* pclCtx, CXError*) {
        auto* p = new CTstCompteur();
        // The context may be null, as when TstCree makes the object; the mark is then false.
        p->m_bAttributs = pclCtx && pclCtx->piGetListeAttribut();
        return p;
    }
    // The value, the name and the content; the children stay the object's own.
    void CopieObjet(CCtxInfo*, CXError*, const CTstCompteur* pSource) {
        if (pSource == this) return;
        // The count of writings, the attribute mark and the parent are not copied either.
        m_nValeur = pSource->m_nValeur;
        m_sNom = pSource->m_sNom;
        m_binDonnees = pSource->m_binDonnees;
    }
    void RAZObjet(CCtxInfo*, CXError*) {
        m_nValeur = 0;
        m_sNom = CXYString<wchar_t>();
        m_binDonnees = CKLBIN();
        // The count of writings restarts too, but the children, the parent and the attribute mark
        // survive a reset.
        m_nEcritures = 0;
    }
    // Adds a step; a negative step is refused with error 99003.
    int Ajoute(CCtxInfo*, CXError* pclErreur, int nPas) {
        if (nPas < 0) {
            pclErreur->SetUserError(&gstMyModuleInfo99, 99003, nPas);
            // The value is unchanged: with 5 and a step of -1 the result is 5, and only the error
            // object tells the refusal from a step of 0.
            return m_nValeur;
        }
        m_nValeur += nPas;
        return m_nValeur;
    }
    // A new child with that name, added to the children; one reference for the caller.
    CTstCompteur* Enfant(CCtxInfo*, CXError*, const CXYString<wchar_t>& sNom) {
        auto* p = new CTstCompteur();
        p->m_sNom = sNom;
        p->m_pParent = this;
        // The count is now 2: the creation reference goes to the list and is released by the
        // parent's destructor, the second goes to the caller.
        p->vAddRef();
        m_enfants.push_back(p);
        return p;
    }
    // Through the member the setter counts its writings; the direct setter does not.
    void SetNom(const CXYString<wchar_t>& s) {
        m_sNom = s;
        ++m_nEcritures;
    }
    bool SetValeur(CXError* pclErreur, int n) {
        if (n < 0) {
            pclErreur->SetUserError(&gstMyModuleInfo99, 99003, n);
            // The old value stays. The property stub ignores this result, since the error object
            // already carries the refusal.
            return false;
        }
        m_nValeur = n;
        return true;
    }

    int m_nValeur = 0;
    int m_nEcritures = 0;
    bool m_bAttributs = false;
    CXYString<wchar_t> m_sNom;
    CKLBIN m_binDonnees;
    CTstCompteur* m_pParent = nullptr;  // no reference: the parent holds its children
    // Each entry owns one reference, so removing an entry must also release it.
    std::vector<CTstCompteur*> m_enfants;
};
ITypeDescription* CTstCompteur::ms_piType = nullptr;
int CTstCompteur::ms_nVivants = 0;

// The children as a collection; holds one reference on its owner.
class CCollectionEnfants final : public IObjetCollection {
public:
    explicit CCollectionEnfants(CTstCompteur* pProprietaire) : m_pProprietaire(pProprietaire) {
        // Keeps the owner, and so its list, alive for as long as the collection is in use, even if
        // the program drops the object meanwhile.
        m_pProprietaire->vAddRef();
    }
    int vAddRef() override { return __atomic_add_fetch(&m_nRef, 1, __ATOMIC_RELAXED); }
    int vRelease() override {
        // The acquire-release order makes what other threads did before their own release visible
        // to the thread that deletes.
        const int n = __atomic_sub_fetch(&m_nRef, 1, __ATOMIC_ACQ_REL);
        if (n == 0) {
            // The owner must be released before the delete, because its pointer is a member of
            // this object. The count returned below is a local and stays valid.
            m_pProprietaire->vRelease();
            delete this;
        }
        return n;
    }
    int vnGetNbElementCollection(CCtxInfo*, CXError*) override {
        return static_cast<int>(m_pProprietaire->m_enfants.size());
    }
    IObjetBase* vpiGetElementCollection(int n, CCtxInfo*, CXError*) override {
        // Indices start at 0: with three children, 0 to 2 are valid, and -1 or 3 give null without
        // an error. The sign is tested first because the cast would turn -1 into a huge number.
        if (n < 0 || static_cast<size_t>(n) >= m_pProprietaire->m_enfants.size()) return nullptr;
        return m_pProprietaire->m_enfants[static_cast<size_t>(n)]->vpiGetObjetBase();
    }

private:
    // Private, so that only vRelease can destroy a collection and none can be put on the stack.
    ~CCollectionEnfants() = default;
    int m_nRef = 1;
    CTstCompteur* m_pProprietaire;
};

CTstCompteur* pclObjet(void* p) { return static_cast<CTstCompteur*>(p); }
// Null stays null, which is how a root object gives an empty parent.
IObjetComposante* piInterface(CTstCompteur* p) { return p ? p->pGetIObjetComposante() : nullptr; }

constexpr uint32_t kChaineW = 16, kBinaire = 28, kAny = 31, kProcedure = 67,
                   kResultatDirect = 75, kManipA = 77, kManip = 80, kTexteResultat = 121, kTexte = 122,
                   kTexteOuNul = 126, kTexte127 = 127, kTexteResultat130 = 130, kTexte131 = 131;
// The low 16 bits hold the type code 111 and the bits above them the type reference: 111 + 65536 =
// 65647.
constexpr uint32_t kCompteur = 111 | (1u << 16);  // type reference 1

// ---- Type, constructor, copy, reset ----

ITypeDescription** KLL_CTstCompteur_T(ITypeDescription* piType) {
    CTstCompteur::ms_piType = piType;
    // Returns the address of the static pointer, not the description itself; vpiGetTypeReel reads
    // that same pointer.
    return &CTstCompteur::ms_piType;
}
IObjetComposante* KLL_CTstCompteur_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {
    // No reference is added: the one the object starts with passes to the caller.
    return piInterface(CTstCompteur::s_pclCreeObjet(pclCtx, pclErreur));
}
void KLL_CTstCompteur_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclObjet(pObjet)->CopieObjet(pclCtx, pclErreur, pclObjet(pSource));
}
void KLL_CTstCompteur_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {
    pclObjet(pObjet)->RAZObjet(pclCtx, pclErreur);
}
IObjetComposante* KLL_CTstCompteur_GOG(CCtxInfo*, CXError*) { return nullptr; }

// ---- Properties ----

void KLL_CTstCompteur_G_Valeur(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    int n = pclObjet(pObjet)->m_nValeur;
    pclCtx->nRenvoieValeur(&n, kEntier);
}
void KLL_CTstCompteur_S_Valeur(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError* pclErreur) {
    // Each argument slot holds the address of the value, here of an int. A negative value leaves
    // the property as it was and sets the error.
    pclObjet(pObjet)->SetValeur(pclErreur, *reinterpret_cast<int*>(ppArgs[0]));
}
void KLL_CTstCompteur_G_Nom(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CXYString<wchar_t> s = pclObjet(pObjet)->m_sNom;
    pclCtx->nRenvoieValeur(&s, kChaineW);
}
void KLL_CTstCompteur_S_Nom(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclObjet(pObjet)->SetNom(*reinterpret_cast<const CXYString<wchar_t>*>(ppArgs[0]));
}
void KLL_CTstCompteur_FS_Nom(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclObjet(pObjet)->m_sNom = *reinterpret_cast<const CXYString<wchar_t>*>(ppArgs[0]);
}
void KLL_CTstCompteur_G_Ecritures(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    int n = pclObjet(pObjet)->m_nEcritures;
    pclCtx->nRenvoieValeur(&n, kEntier);
}
void KLL_CTstCompteur_G_AvecAttributs(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    // The boolean is widened to an int of 0 or 1, because the result is handed over by address.
    int n = pclObjet(pObjet)->m_bAttributs ? 1 : 0;
    pclCtx->nRenvoieValeur(&n, 1);
}
void KLL_CTstCompteur_G_Donnees(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CKLBIN b = pclObjet(pObjet)->m_binDonnees;
    pclCtx->nRenvoieValeur(&b, kBinaire);
}
void KLL_CTstCompteur_S_Donnees(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {
    pclObjet(pObjet)->m_binDonnees = *reinterpret_cast<const CKLBIN*>(ppArgs[0]);
}
// The parent, with a reference for the virtual machine; null for a root.
void KLL_CTstCompteur_G_Parent(void* pObjet, CCtxInfo* pclCtx, CXError*) {
    CTstCompteur* p = pclObjet(pObjet)->m_pParent;
    if (p) p->vAddRef();
    IObjetComposante* pi = piInterface(p);
    // The address of the interface pointer is passed, not the pointer itself, so a null parent is
    // still handed over as a value of the object type.
    pclCtx->nRenvoieValeur(&pi, kCompteur);
}
IObjetCollection* KLL_CTstCompteur_A_Fils(void* pObjet, CCtxInfo*, CXError*) {
    // The new collection already counts one reference, for the caller; releasing it also gives
    // back the one on the owner.
    return new CCollectionEnfants(pclObjet(pObjet));
}

// ---- Method stubs ----

void KLL_CTstCompteur_M_TstAjoute_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    // The result is handed over even when the step is refused; it is then the unchanged value,
    // alongside the error.
    int n = pclObjet(pObjet)->Ajoute(pclCtx, pclErreur, *reinterpret_cast<int*>(ppArgs[0]));
    pclCtx->nRenvoieValeur(&n, kEntier);
}
void KLL_CTstCompteur_M_TstEnfant_S0(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) {
    IObjetComposante* pi = piInterface(
        pclObjet(pObjet)->Enfant(pclCtx, pclErreur, *reinterpret_cast<const CXYString<wchar_t>*>(ppArgs[0])));
    // Hands over the second reference taken in Enfant, so nothing is released here.
    pclCtx->nRenvoieValeur(&pi, kCompteur);
}

// ---- Function stubs ----

const wchar_t* pszTexte(void* pArg) { return *static_cast<const wchar_t* const*>(pArg); }

int KLL_TstLongueur_0(STKLAppel* a, IKLLibrary*, void** args) {
    // The text must not be null, as wcslen would read through it; TstLongueurVide is the variant
    // that accepts null.
    int n = static_cast<int>(std::wcslen(pszTexte(args[0])));
    a->piVM->nStockeResultat(a->nSlotResultat, &n, kEntier);
    return 0;
}
// A null text counts as the empty text; -1 when the virtual machine says
// the argument is absent (a NULL argument).
int KLL_TstLongueurVide_0(STKLAppel* a, IKLLibrary*, void** args) {
    const wchar_t* psz = pszTexte(args[0]);
    int n = static_cast<int>(std::wcslen(psz ? psz : L""));
    // Tested last so that it replaces the length: a null text that is not marked absent gives 0,
    // an absent argument gives -1.
    if (a->piVM->bArgumentAbsent(1, a->nSlotResultat)) n = -1;
    a->piVM->nStockeResultat(a->nSlotResultat, &n, kEntier);
    return 0;
}
// "<type>:<content>": the text of a wide or 8-bit text, the bytes of a binary
// value in hexadecimal.
CXYString<wchar_t> sDecritManip(const STManipAUB& m) {
    std::wstring s = std::to_wstring(m.nType) + L":";
    if (m.nType == STManipAUB::TYPE_CHAINE_UNICODE) {
        s += m.pszGetStringW();
    } else if (m.nType == STManipAUB::TYPE_CHAINE_ANSI) {
        // The step through unsigned char keeps bytes above 127 positive: 0xE9 becomes the
        // character 0xE9 rather than a sign-extended value.
        for (const char* p = m.pszGetStringA(); *p; ++p) s += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    } else {
        unsigned long n = 0;
        // The call fills n with the number of bytes, which bounds the loop; a zero byte inside the
        // content does not stop it.
        const unsigned char* p = m.pbyGetContenuUtile(n);
        for (unsigned long i = 0; i < n; ++i) {
            // Two hexadecimal digits and the terminator fit, as a byte never needs more than two.
            // The bytes 01 FE give "01fe".
            wchar_t sz[4];
            std::swprintf(sz, 4, L"%02x", p[i]);
            s += sz;
        }
    }
    return CXYString<wchar_t>(s.c_str());
}
int KLL_TstManip_0(STKLAppel* a, IKLLibrary*, void** args) {
    CXYString<wchar_t> s = sDecritManip(*static_cast<const STManipAUB*>(args[0]));
    // The string dies when the stub returns, so the machine must take its content during this
    // call.
    a->piVM->nStockeResultat(a->nSlotResultat, &s, kTexteResultat130);
    return 0;
}
int KLL_TstManip_1(STKLAppel* a, IKLLibrary*, void** args) {
    CXYString<wchar_t> s = sDecritManip(*static_cast<const STManipAUB*>(args[0]));
    std::wstring n = L"/" + std::to_wstring(*static_cast<int*>(args[1]));
    // Adds the number after a slash: 7 adds "/7" to the description.
    s.nConcat(n.c_str());
    a->piVM->nStockeResultat(a->nSlotResultat, &s, kTexteResultat130);
    return 0;
}
// The bytes in reverse order.
int KLL_TstBinaire_0(STKLAppel* a, IKLLibrary*, void** args) {
    const CKLBIN& b = *static_cast<const CKLBIN*>(args[0]);
    std::vector<unsigned char> v(b.pGetData(), b.pGetData() + b.nGetSize());
    // Bytes 1 2 3 become 3 2 1; the work is done on copies, so the caller's binary is left
    // untouched.
    std::vector<unsigned char> r(v.rbegin(), v.rend());
    CKLBIN res(r.data(), static_cast<int>(r.size()));
    a->piVM->nStockeResultat(a->nSlotResultat, &res, kBinaire);
    return 0;
}
// 0 a wide text, 1 an integer, 2 a binary value, 3 a real, 4 a boolean, 5 an
// 8-bit text; anything else Null.
int KLL_TstValeur_0(STKLAppel* a, IKLLibrary*, void** args) {
    CAny v;
    switch (*static_cast<int*>(args[0])) {
        // Here and in the other cases the type is set before the value, since SetValue gets a bare
        // address that does not say what it points to.
        case 0: v.__SetType(ANYTYPE_KLDSTRW); v.SetValueFromUNICODE(L"zéro"); break;
        case 1: { int n = -42; v.__SetType(ANYTYPE_KLI4); v.SetValue(&n); break; }
        // The length of 3 is passed because the first byte is zero.
        case 2: { const unsigned char ab[] = {0, 1, 0xFE}; v.__SetType(ANYTYPE_KLBIN); v.SetValue(ab, 3); break; }
        case 3: { double d = 2.5; v.__SetType(ANYTYPE_KLR8); v.SetValue(&d); break; }
        case 4: { int n = 1; v.__SetType(ANYTYPE_KLBOOL); v.SetValue(&n); break; }
        case 5: v.__SetType(ANYTYPE_KLDSTRA); v.SetValueFromANSI("abc"); break;
        default: v.__SetType(ANYTYPE_KLI4); v.SetNull(); break;
    }
    a->piVM->nStockeResultat(a->nSlotResultat, &v, kAny);
    return 0;
}
// "<number of fields>:" and the fields joined by '|'.
int KLL_TstProcedure_0(STKLAppel* a, IKLLibrary*, void** args) {
    std::wstring s = pszTexte(args[0]), out;
    // Starts at 1 because there is one field more than there are tabs: "a", a tab and "b" give
    // "2:a|b", and an empty text gives "1:".
    int n = 1;
    for (wchar_t c : s) {
        if (c == L'\t') {
            ++n;
            out += L'|';
        } else {
            out += c;
        }
    }
    out = std::to_wstring(n) + L":" + out;
    CXYString<wchar_t> r(out.c_str());
    a->piVM->nStockeResultat(a->nSlotResultat, &r, kTexteResultat130);
    return 0;
}
int KLL_TstCree_0(STKLAppel* a, IKLLibrary*, void** args) {
    CTstCompteur* p = CTstCompteur::s_pclCreeObjet(nullptr, nullptr);
    // The name is written directly, not through SetNom, so a created object starts with no counted
    // writing.
    p->m_sNom = *static_cast<const CXYString<wchar_t>*>(args[0]);
    IObjetComposante* pi = piInterface(p);
    a->piVM->nStockeResultat(a->nSlotResultat, &pi, kCompteur);
    return 0;
}
// The object argument is the native object (null for a NULL argument).
int KLL_TstNomDe_0(STKLAppel* a, IKLLibrary*, void** args) {
    // Unlike the text and number arguments, the slot is the object's own address, with no pointer
    // to follow first.
    CXYString<wchar_t> s = args[0] ? pclObjet(args[0])->m_sNom : CXYString<wchar_t>(L"(null)");
    a->piVM->nStockeResultat(a->nSlotResultat, &s, kTexteResultat130);
    return 0;
}
// The member hands its result to the virtual machine itself.
int KLL_TstPosition_0(STKLAppel* a, IKLLibrary*, void** args) {
    std::wstring s = std::wstring(L"pos:") + pszTexte(args[0]);
    CXYString<wchar_t> r(s.c_str());
    // The signature declares kResultatDirect as the result, while the value handed over here
    // carries the code of a text.
    a->piVM->nStockeResultat(a->nSlotResultat, &r, kTexteResultat130);
    return 0;
}
// The objects of the type alive in the module.
int KLL_TstVivants_0(STKLAppel* a, IKLLibrary*, void**) {
    int n = CTstCompteur::ms_nVivants;
    a->piVM->nStockeResultat(a->nSlotResultat, &n, kEntier);
    return 0;
}
int KLL_TstMajuscule_0(STKLAppel* a, IKLLibrary*, void** args) {
    std::wstring s = pszTexte(args[0]);
    // Converts one character at a time, so the length never changes. What happens to accented
    // letters depends on the process's C locale.
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    CXYString<wchar_t> r(s.c_str());
    a->piVM->nStockeResultat(a->nSlotResultat, &r, kTexteResultat);
    return 0;
}


// ---- Tables ----

const uint32_t gabySignaturesObjets[] = {
    kEntier, kTexte,                       // 0  TstLongueur
    kEntier, kTexteOuNul,                  // 2  TstLongueurVide
    kTexteResultat130, kManip,             // 4  TstManip
    kTexteResultat130, kManipA, kEntier,   // 6  TstManip (8-bit or binary, and a number)
    kBinaire, kBinaire,                    // 9  TstBinaire
    kAny, kEntier,                         // 11 TstValeur
    kTexteResultat130, kProcedure,         // 13 TstProcedure
    kCompteur, kChaineW,                   // 15 TstCree
    kTexteResultat130, kCompteur,          // 17 TstNomDe
    kResultatDirect, kTexte131,            // 19 TstPosition
    kEntier, kCompteur, kEntier,           // 21 TstAjoute (method)
    kCompteur, kCompteur, kChaineW,        // 24 TstEnfant (method)
    kTexteResultat, kTexte127,             // 27 TstMajuscule
    0,                                     // 29 constructor, TstVivants (integer result)
    kEntier,                               // 30 TstVivants
};
// Syntaxes point into the array by fixed offset, the result code first and the parameters after
// it. At 6, for example, are the result, the text and the number of TstManip's second form. An
// entry inserted in the middle shifts all the offsets after it, so add new signatures at the end.
const uint32_t* const sig = gabySignaturesObjets;

const STKLSyntaxe gstTstLongueur99[] = {{KLL_TstLongueur_0, 0, sig + 0, 1, 0}};
const STKLSyntaxe gstTstLongueurVide99[] = {{KLL_TstLongueurVide_0, 0, sig + 2, 1, 0}};
// Two forms, told apart by their parameter counts of 1 and 2. The array has no closing empty
// entry, so the function record must state exactly 2 syntaxes.
const STKLSyntaxe gstTstManip99[] = {{KLL_TstManip_0, 0, sig + 4, 1, 0}, {KLL_TstManip_1, 0, sig + 6, 2, 0}};
const STKLSyntaxe gstTstBinaire99[] = {{KLL_TstBinaire_0, 0, sig + 9, 1, 0}};
const STKLSyntaxe gstTstValeur99[] = {{KLL_TstValeur_0, 0, sig + 11, 1, 0}};
const STKLSyntaxe gstTstProcedure99[] = {{KLL_TstProcedure_0, 0, sig + 13, 1, 0}};
const STKLSyntaxe gstTstCree99[] = {{KLL_TstCree_0, 0, sig + 15, 1, 0}};
const STKLSyntaxe gstTstNomDe99[] = {{KLL_TstNomDe_0, 0, sig + 17, 1, 0}};
const STKLSyntaxe gstTstPosition99[] = {{KLL_TstPosition_0, 0, sig + 19, 1, 0}};
// The count of 2 includes the object itself: the signature is the result, the object, then the
// step. The stub receives the object separately, so ppArgs[0] is the step.
const STKLSyntaxe gstTstAjoute99[] = {
    {KLL_pfnCommeSyntaxe(KLL_CTstCompteur_M_TstAjoute_S0), 0, sig + 21, KLL_SYNTAXE_METHODE | 2, 0}};
const STKLSyntaxe gstTstEnfant99[] = {
    {KLL_pfnCommeSyntaxe(KLL_CTstCompteur_M_TstEnfant_S0), 0, sig + 24, KLL_SYNTAXE_METHODE | 2, 0}};
const STKLSyntaxe gstTstMajuscule99[] = {{KLL_TstMajuscule_0, 0, sig + 27, 1, 0}};
const STKLSyntaxe gstTstVivants99[] = {{KLL_TstVivants_0, 0, sig + 30, 0, 0}};

// Offset 29 is a lone 0, for no result code and no parameters; the new object comes back as the
// stub's return value.
const STKLSyntaxe gstTabSyntaxeConstructeurClasseCTstCompteur99[] = {
    {KLL_pfnCommeSyntaxe(KLL_CTstCompteur_C_0), 0, sig + 29, KLL_SYNTAXE_CONSTRUCTEUR, 0}};

// Method records: module 99, function-table index.
constexpr uint32_t nFonction(uint32_t nIndice) { return (99u << 16) | nIndice; }
// Puts 99 above the low 16 bits and the function's index in them: index 14 gives 6488064 + 14 =
// 6488078. The index must be the method's position in the module's complete function table.
const STKLMethodeClasse gstMethodeTstAjoute99 = {31, {}, nFonction(KTST_INDICE_TSTAJOUTE), {}};
const STKLMethodeClasse gstMethodeTstEnfant99 = {32, {}, nFonction(KTST_INDICE_TSTAJOUTE + 1), {}};
const STKLMethodeClasse* const gstTabMethodeAlias_CTstCompteur99[] = {&gstMethodeTstAjoute99,
                                                                       &gstMethodeTstEnfant99};

// The records store untyped pointers, so the compiler no longer checks a stub's parameters: a stub
// put in the wrong column still compiles.
const void* pfn(auto f) { return reinterpret_cast<const void*>(f); }

// The first number of each record is the name's number in the module's name block (33 is Valeur
// there), while the hash is made from the name in capitals. A null setter makes a property
// read-only, and Parent has its getter in the second pointer column.
const STKLProprieteClasse gstTabProprieteClasseCTstCompteur99[] = {
    {33, 0, KLL_nHashNom("VALEUR"), {}, 0, kEntier, pfn(KLL_CTstCompteur_G_Valeur), nullptr,
     pfn(KLL_CTstCompteur_S_Valeur), nullptr, 0x202, 0},
    {34, 0, KLL_nHashNom("NOM"), {}, 0, kChaineW, pfn(KLL_CTstCompteur_G_Nom), nullptr, pfn(KLL_CTstCompteur_S_Nom),
     pfn(KLL_CTstCompteur_FS_Nom), 0x202, 0},
    {35, 0, KLL_nHashNom("DONNEES"), {}, 0, kBinaire, pfn(KLL_CTstCompteur_G_Donnees), nullptr,
     pfn(KLL_CTstCompteur_S_Donnees), nullptr, 0x202, 0},
    {36, 0, KLL_nHashNom("PARENT"), {}, 0, kCompteur, nullptr, pfn(KLL_CTstCompteur_G_Parent), nullptr, nullptr,
     0xE02, 0},
    {37, 0, KLL_nHashNom("ECRITURES"), {}, 0, kEntier, pfn(KLL_CTstCompteur_G_Ecritures), nullptr, nullptr, nullptr,
     0x2, 0},
    {39, 0, KLL_nHashNom("AVECATTRIBUTS"), {}, 0, 1, pfn(KLL_CTstCompteur_G_AvecAttributs), nullptr, nullptr, nullptr,
     0x2, 0},
};

// The array's language name is Enfants; its stubs are named Fils.
const STKLTableauClasse gstTabEnumerateurClasseCTstCompteur99[] = {
    {38, KLL_nHashNom("ENFANTS"), 0, 0, 0, kCompteur, 0, pfn(KLL_CTstCompteur_A_Fils), 0x20204},
};

const STKLOClasse KLL_CTstCompteur = [] {
    STKLOClasse c{};
    // The number under which the module's name block lists tstCompteur.
    c.nElement = 30;
    c.pszTypeRef = "+:099:0:TST:tstCompteur";
    c.nFlags = 0x8021000010;
    c.nDeux = 2;
    c.pfnConstruction = pfn(KLL_CTstCompteur_C);
    c.pfnTypeDescr = pfn(KLL_CTstCompteur_T);
    c.pstConstructeurs = gstTabSyntaxeConstructeurClasseCTstCompteur99;
    c.nNbConstructeur = 1;
    // Written by hand, unlike the property count below: it must follow the length of the method
    // array.
    c.nNbAliasMethode = 2;
    c.pAliasMethodes = gstTabMethodeAlias_CTstCompteur99;
    c.nNbPropriete = sizeof(gstTabProprieteClasseCTstCompteur99) / sizeof(gstTabProprieteClasseCTstCompteur99[0]);
    c.pstProprietes = gstTabProprieteClasseCTstCompteur99;
    c.nNbEnumerateur = 1;
    c.pEnumerateurs = gstTabEnumerateurClasseCTstCompteur99;
    c.pfnGOG = pfn(KLL_CTstCompteur_GOG);
    c.pfnRAZ = pfn(KLL_CTstCompteur_RAZ);
    return c;
}();

// Keep the entries constant expressions: TestModule.cpp copies this table during its own static
// initialisation, and the order between two files' run-time initialisers is not defined. The sixth
// field repeats the record's position in the complete table, and the eighth is the number of
// syntaxes, 2 for TstManip. A missing entry would compile and leave a zeroed record at the end.
const STKLFonction gstTabFonctionObjets99[KTST_NB_FONCTION_OBJETS] = {
    {8, 0, 0, 0, 0, KTST_INDICE_PREMIER + 0, 1, 1, 0, gstTstLongueur99},
    {9, 0, 0, 0, 0, KTST_INDICE_PREMIER + 1, 1, 1, 0, gstTstLongueurVide99},
    {10, 0, 0, 0, 0, KTST_INDICE_PREMIER + 2, 1, 2, 0, gstTstManip99},
    {11, 0, 0, 0, 0, KTST_INDICE_PREMIER + 3, 1, 1, 0, gstTstBinaire99},
    {12, 0, 0, 0, 0, KTST_INDICE_PREMIER + 4, 1, 1, 0, gstTstValeur99},
    {13, 0, 0, 0, 0, KTST_INDICE_PREMIER + 5, 1, 1, 0, gstTstProcedure99},
    {14, 0, 0, 0, 0, KTST_INDICE_PREMIER + 6, 1, 1, 0, gstTstCree99},
    {15, 0, 0, 0, 0, KTST_INDICE_PREMIER + 7, 1, 1, 0, gstTstNomDe99},
    {16, 0, 0, 0, 0, KTST_INDICE_PREMIER + 8, 1, 1, 0, gstTstPosition99},
    {17, 0, 0, 0, 0, KTST_INDICE_TSTAJOUTE, 1, 1, 0, gstTstAjoute99},
    {18, 0, 0, 0, 0, KTST_INDICE_TSTAJOUTE + 1, 1, 1, 0, gstTstEnfant99},
    {19, 0, 0, 0, 0, KTST_INDICE_PREMIER + 11, 1, 1, 0, gstTstMajuscule99},
    {20, 0, 0, 0, 0, KTST_INDICE_PREMIER + 12, 1, 1, 0, gstTstVivants99},
};

// Only the address of the class record is taken, so this table does not depend on the record being
// filled yet.
const STKLOClasse* const gapstTabClasse99[] = {&KLL_CTstCompteur};
const char* const gapszTabTypeRef99[] = {"+:099:0:TST:tstCompteur"};

}  // namespace

void TstCopieFonctionsObjets(STKLFonction* pst) {
    // The destination must have room for KTST_NB_FONCTION_OBJETS records. The module passes its
    // table past the 5 base functions, so TstLongueur lands at index 5, as its record states.
    for (int i = 0; i < KTST_NB_FONCTION_OBJETS; ++i) pst[i] = gstTabFonctionObjets99[i];
}
// The table carries no end mark; the module states its length separately with KTST_NB_CLASSE.
const STKLOClasse* const* ppstTstClasses() { return gapstTabClasse99; }
const char* const* ppszTstTypeRefs() { return gapszTabTypeRef99; }
