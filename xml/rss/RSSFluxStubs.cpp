// The language's entries into the ten RSS types (type, constructor, copy,
// reset, properties, the Canal and Entree arrays) and the four functions
// rssInitialise, rssConstruitChaine, rssSauve and rssAffiche.
#include <cstdint>
#include <cstring>
#include <string>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLLibrary.h"
#include "base/abi/IVM.h"
#include "base/abi/KLLClasse.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "xml/rss/RSSFlux.h"
#include "xml/rss/RSSFonctions.h"

namespace {

// Each code tells the receiver how to read the untyped address that comes with it, so code and C++
// type must agree: kTEXTE goes with a CXYString<wchar_t>, kDATEHEURE with a CDateTimeBase, kDUREE
// and kENTIER64 with an int64_t, kBOOLEEN and kENTIER with an int.
constexpr int kTEXTE = 130, kBOOLEEN = 1, kENTIER = 8, kENTIER64 = 9, kDATEHEURE = 26, kDUREE = 27;
constexpr int kTEXTE_UNICODE = 16, kBINAIRE = 28;
// Object results by their place (1-based) in the module's type-reference table.
constexpr int nTypeObjet(int nReference) { return 111 | (nReference << 16); }
// The reference number sits above the low 16 bits, which hold 111: nTypeObjet(3) is 3 * 65536 +
// 111 = 196719. A number that no longer matches its place in the table would label the object as
// another type.
constexpr int kTYPE_RSSFLUX = nTypeObjet(3), kTYPE_RSSCATEGORIE = nTypeObjet(13), kTYPE_RSSCLOUD = nTypeObjet(14),
              kTYPE_RSSIMAGE = nTypeObjet(15), kTYPE_RSSSAISIE = nTypeObjet(16), kTYPE_RSSSOURCE = nTypeObjet(18),
              kTYPE_RSSDOCUMENTJOINT = nTypeObjet(19), kTYPE_RSSIDENTIFIANT = nTypeObjet(20);

// ppArgs[0] is the address of the string object itself, so the result aliases the caller's
// argument without a copy. A missing argument gives the static empty string, which outlives the
// call.
const CXYString<wchar_t>& sArg(unsigned char** ppArgs) {
    static const CXYString<wchar_t> sVide;
    return ppArgs && ppArgs[0] ? *reinterpret_cast<const CXYString<wchar_t>*>(ppArgs[0]) : sVide;
}
// A missing argument gives a value-initialised V, 0 for the integer types. memcpy asks no
// alignment of the argument, but V must be copyable byte by byte and the argument must hold at
// least sizeof(V) bytes.
template <class V>
V vArg(unsigned char** ppArgs) {
    V v{};
    if (ppArgs && ppArgs[0]) std::memcpy(&v, ppArgs[0], sizeof v);
    return v;
}

// Consumes the reference on pcl that the part getter returned and passes the object on as an
// interface. A null part sends no result at all.
template <class P>
void RenvoiePartie(P* pcl, CCtxInfo* pclCtx, int nType) {
    if (!pcl) return;
    // The interface must be taken before pcl is released: that release could otherwise drop the
    // last reference and leave nothing to return.
    IObjetComposante* pi = pcl->pGetIObjetComposante();
    pcl->vRelease();
    if (pclCtx && pclCtx->piGetVM()) {
        // pi is not released on this path, as its reference travels with the result. Without a
        // virtual machine nobody receives it, so the release below prevents a leak.
        pclCtx->nRenvoieValeur(&pi, nType);
        return;
    }
    pi->vRelease();
}

int nEntierArg(void* pArg, int nDefaut) { return pArg ? *static_cast<const int*>(pArg) : nDefaut; }

// Does nothing without a virtual machine. A caller whose value holds a reference must therefore
// test for the machine itself and release the reference when no result is stored.
void Resultat(STKLAppel* pstAppel, const void* pValeur, int nType) {
    if (pstAppel && pstAppel->piVM) pstAppel->piVM->nStockeResultat(pstAppel->nSlotResultat, pValeur, nType);
}

CXError* pclErreurModule(IKLLibrary* piLib) { return piLib ? piLib->pclGetError() : nullptr; }

}  // namespace

extern "C" {

// ---- Type, constructor, copy and reset of each type ----
#define KV_RSS_STUBS_TYPE(Classe)                                                                    \
    ITypeDescription** KLL_##Classe##_T(ITypeDescription* piType) {                                  \
        Classe::ms_piType = piType;                                                                  \
        return &Classe::ms_piType;                                                                   \
    }                                                                                                \
    IObjetComposante* KLL_##Classe##_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {    \
        Classe* p = Classe::s_pclCreeObjet(pclCtx, pclErreur);                                       \
        IObjetComposante* pi = p->pGetIObjetComposante();                                            \
        p->vRelease();                                                                               \
        return pi;                                                                                   \
    }                                                                                                \
    void KLL_##Classe##_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {       \
        static_cast<Classe*>(pObjet)->CopieObjet(pclCtx, pclErreur, static_cast<Classe*>(pSource));  \
    }                                                                                                \
    void KLL_##Classe##_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                    \
        static_cast<Classe*>(pObjet)->RAZObjet(pclCtx, pclErreur);                                   \
    }

// Expands to KLL_CRSSFlux_T, _C_0, _C and _RAZ. _T stores the type description in the static
// ms_piType and returns the address of that static. _C_0 takes the new object's interface before
// dropping the creation reference, so the interface handed back keeps the object alive. In _C and
// _RAZ the casts are unchecked: the pointers must already designate objects of this very class.
KV_RSS_STUBS_TYPE(CRSSFlux)
KV_RSS_STUBS_TYPE(CRSSCanal)
KV_RSS_STUBS_TYPE(CRSSEntree)
KV_RSS_STUBS_TYPE(CRSSSource)
KV_RSS_STUBS_TYPE(CRSSIdentifiant)
KV_RSS_STUBS_TYPE(CRSSDocumentJoint)
KV_RSS_STUBS_TYPE(CRSSSaisie)
KV_RSS_STUBS_TYPE(CRSSImage)
KV_RSS_STUBS_TYPE(CRSSCloud)
KV_RSS_STUBS_TYPE(CRSSCategorie)

// ---- Properties ----
#define KV_RSS_TEXTE(Classe, Prop)                                                                     \
    void KLL_##Classe##_G_##Prop(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                 \
        CXYString<wchar_t> s = static_cast<Classe*>(pObjet)->Get##Prop(pclCtx, pclErreur);             \
        if (pclCtx) pclCtx->nRenvoieValeur(&s, kTEXTE);                                                \
    }                                                                                                  \
    void KLL_##Classe##_S_##Prop(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) { \
        static_cast<Classe*>(pObjet)->Set##Prop(pclCtx, pclErreur, sArg(ppArgs));                      \
    }
#define KV_RSS_VALEUR(Classe, Prop, V, Code)                                                           \
    void KLL_##Classe##_G_##Prop(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                 \
        V v = static_cast<Classe*>(pObjet)->Get##Prop(pclCtx, pclErreur);                              \
        if (pclCtx) pclCtx->nRenvoieValeur(&v, Code);                                                  \
    }                                                                                                  \
    void KLL_##Classe##_S_##Prop(void* pObjet, unsigned char** ppArgs, CCtxInfo* pclCtx, CXError* pclErreur) { \
        static_cast<Classe*>(pObjet)->Set##Prop(pclCtx, pclErreur, vArg<V>(ppArgs));                   \
    }
#define KV_RSS_PARTIE(Classe, Stub, Getter, Code)                                                      \
    void KLL_##Classe##_G_##Stub(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                 \
        RenvoiePartie(static_cast<Classe*>(pObjet)->Getter(pclCtx, pclErreur), pclCtx, Code);          \
    }

KV_RSS_TEXTE(CRSSFlux, Version)
IObjetCollection* KLL_CRSSFlux_A_Canal(void* pObjet, CCtxInfo*, CXError*) {
    // A collection goes back as the return value instead of through nRenvoieValeur, so the context
    // and error arguments are not used.
    return static_cast<CRSSFlux*>(pObjet)->GetCanal();
}

// Gives KLL_CRSSCanal_G_Description and KLL_CRSSCanal_S_Description. The getter passes the address
// of a local string, valid only until the stub returns; the setter reads its text through sArg, so
// a call without argument sets the empty string. KV_RSS_VALEUR works alike through vArg, and its V
// must suit both the getter and the code: DureeValidite pairs int64_t with kDUREE.
KV_RSS_TEXTE(CRSSCanal, Description)
KV_RSS_TEXTE(CRSSCanal, Lien)
KV_RSS_TEXTE(CRSSCanal, Titre)
KV_RSS_TEXTE(CRSSCanal, Langue)
KV_RSS_TEXTE(CRSSCanal, Copyright)
KV_RSS_TEXTE(CRSSCanal, Redacteur)
KV_RSS_TEXTE(CRSSCanal, Webmaster)
KV_RSS_VALEUR(CRSSCanal, DatePublication, CDateTimeBase, kDATEHEURE)
KV_RSS_VALEUR(CRSSCanal, DateMiseAJour, CDateTimeBase, kDATEHEURE)
KV_RSS_TEXTE(CRSSCanal, Generateur)
KV_RSS_TEXTE(CRSSCanal, Docs)
KV_RSS_VALEUR(CRSSCanal, DureeValidite, int64_t, kDUREE)
KV_RSS_PARTIE(CRSSCanal, Categorie, GetObjetCategorie, kTYPE_RSSCATEGORIE)
KV_RSS_PARTIE(CRSSCanal, Cloud, GetObjetCloud, kTYPE_RSSCLOUD)
KV_RSS_PARTIE(CRSSCanal, Image, GetObjetImage, kTYPE_RSSIMAGE)
KV_RSS_PARTIE(CRSSCanal, Saisie, GetObjetSaisie, kTYPE_RSSSAISIE)
IObjetCollection* KLL_CRSSCanal_A_Entree(void* pObjet, CCtxInfo*, CXError*) {
    // Each call gives a collection over the channel's one list of entries, so an entry added
    // through one is counted by the next. The caller releases the collection after use.
    return static_cast<CRSSCanal*>(pObjet)->GetEntree();
}

// Part properties get no setter: the caller receives the part and changes its fields through that
// part's own entries, for instance KLL_CRSSSource_S_Url after reading Source. The type code must
// name the class that the getter returns.
KV_RSS_PARTIE(CRSSEntree, Categorie, GetObjetCategorie, kTYPE_RSSCATEGORIE)
KV_RSS_TEXTE(CRSSEntree, Description)
KV_RSS_TEXTE(CRSSEntree, Lien)
KV_RSS_PARTIE(CRSSEntree, Source, GetObjetSource, kTYPE_RSSSOURCE)
KV_RSS_TEXTE(CRSSEntree, Titre)
KV_RSS_TEXTE(CRSSEntree, Auteur)
KV_RSS_TEXTE(CRSSEntree, Commentaires)
KV_RSS_VALEUR(CRSSEntree, DatePublication, CDateTimeBase, kDATEHEURE)
KV_RSS_PARTIE(CRSSEntree, DocumentJoint, GetObjetDocumentJoint, kTYPE_RSSDOCUMENTJOINT)
KV_RSS_PARTIE(CRSSEntree, Identifiant, GetObjetIdentifiant, kTYPE_RSSIDENTIFIANT)

KV_RSS_TEXTE(CRSSSource, Valeur)
KV_RSS_TEXTE(CRSSSource, Url)
KV_RSS_TEXTE(CRSSIdentifiant, Valeur)
KV_RSS_VALEUR(CRSSIdentifiant, LienPermanent, int, kBOOLEEN)
KV_RSS_TEXTE(CRSSDocumentJoint, Url)
KV_RSS_VALEUR(CRSSDocumentJoint, Taille, int64_t, kENTIER64)
KV_RSS_TEXTE(CRSSDocumentJoint, Type)
KV_RSS_TEXTE(CRSSSaisie, Titre)
KV_RSS_TEXTE(CRSSSaisie, Description)
KV_RSS_TEXTE(CRSSSaisie, Nom)
KV_RSS_TEXTE(CRSSSaisie, Lien)
KV_RSS_TEXTE(CRSSImage, Url)
KV_RSS_TEXTE(CRSSImage, Titre)
KV_RSS_TEXTE(CRSSImage, Lien)
KV_RSS_VALEUR(CRSSImage, Largeur, int, kENTIER)
KV_RSS_VALEUR(CRSSImage, Hauteur, int, kENTIER)
KV_RSS_TEXTE(CRSSImage, Description)
KV_RSS_TEXTE(CRSSCloud, Domaine)
KV_RSS_VALEUR(CRSSCloud, Port, int, kENTIER)
KV_RSS_TEXTE(CRSSCloud, Chemin)
KV_RSS_TEXTE(CRSSCloud, Procedure)
KV_RSS_TEXTE(CRSSCloud, Protocole)
KV_RSS_TEXTE(CRSSCategorie, Valeur)
KV_RSS_TEXTE(CRSSCategorie, Domaine)

// ---- Functions ----

// rssInitialise(source [, origin]): a feed in every case; a failed load
// raises its error and gives an empty feed.
static int nRSSInitialise(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs, int nOrigine) {
    // Errors gather in a local object first, so a successful load leaves the module's error
    // untouched.
    CXErrorModule clErreur;
    // A missing source is read as an empty Unicode text. stVide lives in this scope because
    // stSource may refer to it until the load is over.
    STManipAUB stVide{nullptr, STManipAUB::TYPE_CHAINE_UNICODE};
    const STManipAUB& stSource = ppArgs && ppArgs[0] ? *static_cast<const STManipAUB*>(ppArgs[0]) : stVide;
    CRSSFlux* pclFlux = rss::pclInitialise(stSource, nOrigine, pstAppel ? pstAppel->piVM : nullptr, &clErreur);
    if (clErreur.bEstErreur() && piLib) {
        if (CXError* pcl = piLib->pclGetError()) pcl->Copy(clErreur);
    }
    // pclFlux needs no null test, since pclInitialise gives an empty feed on failure.
    IObjetComposante* pi = pclFlux->pGetIObjetComposante();
    pclFlux->vRelease();
    // Repeats the condition inside Resultat: when no result can be stored, the reference held by
    // pi has to be released here.
    if (pstAppel && pstAppel->piVM)
        Resultat(pstAppel, &pi, kTYPE_RSSFLUX);
    else
        pi->vRelease();
    return 0;
}
int KLL_rssInitialise_0(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) {
    return nRSSInitialise(pstAppel, piLib, ppArgs, 0);
}
int KLL_rssInitialise_1(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) {
    // The second argument is the address of the origin number; without it the origin is 0, as in
    // the one-argument form.
    return nRSSInitialise(pstAppel, piLib, ppArgs, nEntierArg(ppArgs ? ppArgs[1] : nullptr, 0));
}

// rssConstruitChaine(feed [, encoding]): the text as a buffer, or as a
// Unicode string for UTF-16 and UCS-2 when the string mode asks for it.
static int nRSSConstruitChaine(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs, int nEncodage) {
    auto* pclFlux = static_cast<CRSSFlux*>(ppArgs ? ppArgs[0] : nullptr);
    // Normalised first because bRSSVersBuffer expects it and the test for 3 and 4 below relies on
    // it: 5 or 99 becomes 2 and so takes the buffer path.
    nEncodage = rss::eGetEncodageKL2Enum(nEncodage);
    CKLBIN clTexte;
    CXErrorModule clErreur;
    if (pclFlux) rss::bRSSVersBuffer(pclFlux, nEncodage, clTexte, &clErreur);
    if (clErreur.bEstErreur() && piLib) {
        if (CXError* pcl = piLib->pclGetError()) pcl->Copy(clErreur);
    }
    IVM* piVM = pstAppel ? pstAppel->piVM : nullptr;
    // The application's string mode (1 or 2: UTF-16 and UCS-2 texts come back
    // as Unicode strings).
    const int nMode = piVM ? static_cast<int>(piVM->nGetInfo(IVM::INFO_MODE_CHAINE, 0, piVM)) : 0;
    if ((nEncodage == 3 || nEncodage == 4) && (nMode == 1 || nMode == 2)) {
        // 16-bit units, little-endian unless a big-endian mark says otherwise;
        // a leading byte-order mark is not part of the text.
        const unsigned char* p = clTexte.pGetData();
        // Counts whole 16-bit units, so an odd last byte is ignored: 7 bytes give 3 units.
        int n = clTexte.nGetSize() / 2;
        bool bGrand = false;
        // n > 0 comes first so that an empty text is not read. FF FE keeps the little-endian
        // default but has to be skipped like FE FF.
        if (n > 0 && ((p[0] == 0xFE && p[1] == 0xFF) || (p[0] == 0xFF && p[1] == 0xFE))) {
            bGrand = p[0] == 0xFE;
            p += 2;
            --n;
        }
        std::wstring s;
        for (int i = 0; i < n; ++i) {
            // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
            unsigned u = bGrand ? (p[2 * i] << 8 | p[2 * i + 1]) : (p[2 * i + 1] << 8 | p[2 * i]);
            // A high surrogate is joined with the next unit if there is one; i + 1 < n keeps that
            // read inside the buffer. A surrogate without its partner is appended as it stands.
            if (u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
                const unsigned v = bGrand ? (p[2 * i + 2] << 8 | p[2 * i + 3]) : (p[2 * i + 3] << 8 | p[2 * i + 2]);
                if (v >= 0xDC00 && v < 0xE000) {
                    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, a single
                    // character, which needs a wchar_t wider than 16 bits. Advancing i then keeps
                    // the low half from being appended on its own.
                    u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
                    ++i;
                }
            }
            s.push_back(static_cast<wchar_t>(u));
        }
        CXYString<wchar_t> sTexte(s.c_str());
        Resultat(pstAppel, &sTexte, kTEXTE_UNICODE);
    } else {
        Resultat(pstAppel, &clTexte, kBINAIRE);
    }
    return 0;
}
int KLL_rssConstruitChaine_0(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) {
    return nRSSConstruitChaine(pstAppel, piLib, ppArgs, 2);
}
int KLL_rssConstruitChaine_1(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) {
    return nRSSConstruitChaine(pstAppel, piLib, ppArgs, nEntierArg(ppArgs ? ppArgs[1] : nullptr, 2));
}

// rssSauve(feed, path [, encoding]).
static int nRSSSauve(STKLAppel*, IKLLibrary* piLib, void** ppArgs, int nEncodage) {
    auto* pclFlux = static_cast<CRSSFlux*>(ppArgs ? ppArgs[0] : nullptr);
    // The path argument is the address of a character pointer, one level deeper than the feed,
    // which is passed as the pointer itself.
    const wchar_t* pszChemin =
        ppArgs && ppArgs[1] ? *static_cast<const wchar_t* const*>(ppArgs[1]) : nullptr;
    CXErrorModule clErreur;
    // A null feed counts as a failed save, and the short-circuit keeps bSauve from being called
    // with it.
    if (!pclFlux || !rss::bSauve(pclFlux, pszChemin, nEncodage, &clErreur)) {
        // A failure that recorded nothing, such as a null feed, gets a non-fatal level here;
        // otherwise the copy below would carry no error.
        if (!clErreur.bEstErreur()) clErreur.SetErrorLevel(ERRORLEVEL_NONFATALE);
        if (piLib) {
            if (CXError* pcl = piLib->pclGetError()) pcl->Copy(clErreur);
        }
    }
    return 0;
}
int KLL_rssSauve_0(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) { return nRSSSauve(pstAppel, piLib, ppArgs, 2); }
int KLL_rssSauve_1(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) {
    // The encoding is the third argument here, after the feed and the path. It goes on as
    // received, since bSauve normalises it.
    return nRSSSauve(pstAppel, piLib, ppArgs, nEntierArg(ppArgs ? ppArgs[2] : nullptr, 2));
}

// rssAffiche(feed [, encoding]).
static int nRSSAffiche(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs, int nEncodage) {
    auto* pclFlux = static_cast<CRSSFlux*>(ppArgs ? ppArgs[0] : nullptr);
    // Unlike in rssSauve, a null feed is no error: nothing is sent and nothing is raised.
    if (!pclFlux) return 0;
    // Affiche writes into the module's error object directly, which is why no copy follows; both
    // the machine and the error may be null.
    rss::Affiche(pclFlux, nEncodage, pstAppel ? pstAppel->piVM : nullptr, pclErreurModule(piLib));
    return 0;
}
int KLL_rssAffiche_0(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) { return nRSSAffiche(pstAppel, piLib, ppArgs, 2); }
int KLL_rssAffiche_1(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs) {
    return nRSSAffiche(pstAppel, piLib, ppArgs, nEntierArg(ppArgs ? ppArgs[1] : nullptr, 2));
}

}  // extern "C"
