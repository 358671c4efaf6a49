// The language's entries into the photo service's types: gglAlbum, gglPhoto,
// gglCommentaire, gglTag, gglTagEXIF, gglGroupeMédia, gglContenuMédia and
// gglVignette (type description, constructor, copy, reset, properties and
// arrays). Each stub takes its value out of the frame, calls the class's
// accessor and hands the result back; it decides nothing.
#include <cstring>

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IObjetBase.h"
#include "base/dates/DateTimeBase.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/KLMemoImage.h"
#include "connectors/google/Author.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/lang/AppelClasseGGL.h"
#include "connectors/photos/GglAlbum.h"
#include "connectors/photos/GglCommentaire.h"
#include "connectors/photos/GglExifTags.h"
#include "connectors/photos/GglListeAlbum.h"
#include "connectors/photos/GglMediaGroup.h"
#include "connectors/photos/GglPhoto.h"
#include "xml/lie/XmlEnumerateur.h"

namespace {
using namespace gglclasse;

constexpr int kENTIER64 = 0x09, kIMAGE = 0x1E;
// Object results: their type reference's place in the upper 16 bits.
constexpr int kGROUPEMEDIA = 0x28006F, kTAGSEXIF = 0x2A006F, kCONTENUMEDIA = 0x2F006F,
              kALBUM = 0x3006F;

template <class V>
V vArg(unsigned char** pp) {
    V v{};
    if (pp && pp[0]) std::memcpy(&v, pp[0], sizeof v);
    return v;
}
// An image memo argument: the slot is the memo itself (null for NULL), as
// every module's image parameters take it.
CKLMemoImage* pclImageArg(unsigned char** pp) { return pp ? reinterpret_cast<CKLMemoImage*>(pp[0]) : nullptr; }

template <class V>
void Renvoie(CCtxInfo* pclCtx, V v, int nCode) {
    if (pclCtx) pclCtx->nRenvoieValeur(&v, nCode);
}
// An image with the reference the accessor gave, handed over.
void RenvoieImage(CCtxInfo* pclCtx, CKLMemoImage* pcl) {
    if (pclCtx && pclCtx->piGetVM() && pclCtx->nRenvoieValeur(&pcl, kIMAGE) == 0) return;
    if (pcl) pcl->dwRelease();
}
// A nested object the accessor gave with a reference, as its component view.
template <class P>
void RenvoieObjet(CCtxInfo* pclCtx, P* pcl, int nCode) {
    if (!pcl) return;
    // The virtual machine takes the accessor's reference with the value.
    IObjetComposante* pi = pcl->pGetIObjetComposante();
    if (pclCtx && pclCtx->piGetVM() && pclCtx->nRenvoieValeur(&pi, nCode) == 0) return;
    pcl->vRelease();
}
// An object argument: the slot is the object itself.
template <class T>
T* pclObjetArg(unsigned char** pp, int j) {
    return pp ? reinterpret_cast<T*>(pp[j]) : nullptr;
}
int nOptionnel(unsigned char** pp, int j, int nDefaut) { return pp && pp[j] ? nEntier(pp, j) : nDefaut; }

template <class T>
IObjetCollection* piCollection(CXmlObjectMulti* pclListe, const char* pszNom) {
    if (!pclListe) return nullptr;
    auto* p = new CTXmlEnumerateur<T>(pclListe, pszNom);
    p->vpiGetIObjetCollectionModifiable();
    return p->piGetIObjetCollection();
}
}  // namespace

// The type-level stubs of a class: description, constructor, copy, reset.
#define KV_TYPE_PHOTO(C)                                                                                 \
    ITypeDescription** KLL_##C##_T(ITypeDescription* piType) {                                           \
        C::ms_piType = piType;                                                                           \
        return &C::ms_piType;                                                                            \
    }                                                                                                    \
    IObjetComposante* KLL_##C##_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {             \
        C* pcl = C::s_pclCreeObjet(pclCtx, pclErreur);                                                   \
        return pcl ? pcl->pGetIObjetComposante() : nullptr;                                              \
    }                                                                                                    \
    void KLL_##C##_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {                \
        static_cast<C*>(pObjet)->CopieObjet(pclCtx, pclErreur, static_cast<C*>(pSource));                \
    }                                                                                                    \
    void KLL_##C##_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                             \
        static_cast<C*>(pObjet)->RAZObjet(pclCtx, pclErreur);                                            \
    }
// A property read by G, written by S (settable) or FS (forced).
#define KV_GET(C, P, Acc, Expr)                                                                          \
    void KLL_##C##_G_##P(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                           \
        auto v = static_cast<C*>(pObjet)->Acc(pclCtx, pclErreur);                                        \
        Expr;                                                                                            \
    }
// Sorte is the stub kind (S or FS), Setter the accessor it calls.
#define KV_TEXTE_(C, P, Sorte, Setter)                                                                   \
    KV_GET(C, P, Get##P, RenvoieChaine(pclCtx, v))                                                       \
    void KLL_##C##_##Sorte##_##P(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) { \
        static_cast<C*>(pObjet)->Setter(pclCtx, pclErreur, sChaine(pp, 0));                              \
    }
#define KV_VALEUR_(C, P, Sorte, Setter, Type, Code)                                                      \
    KV_GET(C, P, Get##P, Renvoie<Type>(pclCtx, static_cast<Type>(v), Code))                              \
    void KLL_##C##_##Sorte##_##P(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) { \
        static_cast<C*>(pObjet)->Setter(pclCtx, pclErreur, vArg<Type>(pp));                              \
    }
#define KV_TEXTE_S(C, P) KV_TEXTE_(C, P, S, Set##P)
#define KV_TEXTE_FS(C, P) KV_TEXTE_(C, P, FS, ForceSet##P)
#define KV_VALEUR_S(C, P, Type, Code) KV_VALEUR_(C, P, S, Set##P, Type, Code)
#define KV_VALEUR_FS(C, P, Type, Code) KV_VALEUR_(C, P, FS, ForceSet##P, Type, Code)
#define KV_OBJET(C, P, Code)                                                                             \
    void KLL_##C##_G_##P(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {                           \
        RenvoieObjet(pclCtx, static_cast<C*>(pObjet)->GetObjet##P(pclCtx, pclErreur), Code);             \
    }

extern "C" {

KV_TYPE_PHOTO(CGglAlbum)
KV_VALEUR_FS(CGglAlbum, DateMiseAJour, CDateTime, kDATEHEURE)
KV_OBJET(CGglAlbum, Auteur, kAUTEUR)
KV_TEXTE_S(CGglAlbum, Titre)
KV_TEXTE_S(CGglAlbum, Resume)
KV_GET(CGglAlbum, Image, GetImage, RenvoieImage(pclCtx, v))
KV_TEXTE_FS(CGglAlbum, Identifiant)
KV_VALEUR_FS(CGglAlbum, NbPhotos, int, kENTIER)
KV_VALEUR_FS(CGglAlbum, NbPhotosRestant, int, kENTIER)
KV_VALEUR_FS(CGglAlbum, EspaceUtilise, long long, kENTIER64)
KV_VALEUR_S(CGglAlbum, CommentairesActives, int, kBOOLEEN)
KV_VALEUR_S(CGglAlbum, Timestamp, long long, kENTIER64)
KV_TEXTE_S(CGglAlbum, Acces)
KV_TEXTE_S(CGglAlbum, Localisation)
KV_OBJET(CGglAlbum, Media, kGROUPEMEDIA)
IObjetCollection* KLL_CGglAlbum_A_Photo(void* pObjet, CCtxInfo*, CXError*) {
    return piCollection<CGglPhoto>(static_cast<CGglAlbum*>(pObjet)->pclGetListePhotos(), "entry");
}
IObjetCollection* KLL_CGglAlbum_A_Tag(void* pObjet, CCtxInfo*, CXError*) {
    return piCollection<CGglTag>(static_cast<CGglAlbum*>(pObjet)->pclGetListeTags(), "entry");
}

KV_TYPE_PHOTO(CGglPhoto)
KV_VALEUR_FS(CGglPhoto, DateMiseAJour, CDateTime, kDATEHEURE)
KV_TEXTE_FS(CGglPhoto, IdentifiantPhoto)
KV_TEXTE_S(CGglPhoto, Titre)
KV_TEXTE_S(CGglPhoto, Resume)
KV_GET(CGglPhoto, Image, GetImage, RenvoieImage(pclCtx, v))
void KLL_CGglPhoto_S_Image(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    static_cast<CGglPhoto*>(pObjet)->SetImage(pclCtx, pclErreur, pclImageArg(pp));
}
KV_VALEUR_FS(CGglPhoto, Hauteur, int, kENTIER)
KV_VALEUR_FS(CGglPhoto, Largeur, int, kENTIER)
KV_TEXTE_S(CGglPhoto, Acces)
KV_TEXTE_FS(CGglPhoto, Checksum)
KV_VALEUR_S(CGglPhoto, CommentairesActives, int, kBOOLEEN)
KV_VALEUR_FS(CGglPhoto, NbCommentaires, int, kENTIER)
KV_OBJET(CGglPhoto, TagsEXIF, kTAGSEXIF)
KV_OBJET(CGglPhoto, Media, kGROUPEMEDIA)
KV_TEXTE_FS(CGglPhoto, IdentifiantAlbum)
KV_VALEUR_FS(CGglPhoto, Taille, int, kENTIER)
KV_VALEUR_FS(CGglPhoto, Timestamp, long long, kENTIER64)
IObjetCollection* KLL_CGglPhoto_A_Tag(void* pObjet, CCtxInfo*, CXError*) {
    return piCollection<CGglTag>(static_cast<CGglPhoto*>(pObjet)->pclGetListeTags(), "entry");
}
IObjetCollection* KLL_CGglPhoto_A_Commentaire(void* pObjet, CCtxInfo*, CXError*) {
    return piCollection<CGglCommentaire>(static_cast<CGglPhoto*>(pObjet)->pclGetListeCommentaires(), "entry");
}

KV_TYPE_PHOTO(CGglCommentaire)
KV_TEXTE_S(CGglCommentaire, Texte)
KV_OBJET(CGglCommentaire, Auteur, kAUTEUR)
KV_TYPE_PHOTO(CGglTag)
KV_TEXTE_S(CGglTag, Texte)
KV_OBJET(CGglTag, Auteur, kAUTEUR)

KV_TYPE_PHOTO(CGglExifTags)
KV_VALEUR_S(CGglExifTags, Distance, double, kREEL)
KV_VALEUR_S(CGglExifTags, Exposition, double, kREEL)
KV_VALEUR_S(CGglExifTags, Flash, int, kBOOLEEN)
KV_VALEUR_S(CGglExifTags, DistanceFocale, double, kREEL)
KV_VALEUR_S(CGglExifTags, Ouverture, double, kREEL)
KV_TEXTE_S(CGglExifTags, IdentifiantImageUnique)
KV_VALEUR_S(CGglExifTags, ISO, long long, kENTIER64)
KV_TEXTE_S(CGglExifTags, Constructeur)
KV_TEXTE_S(CGglExifTags, Modele)
KV_VALEUR_S(CGglExifTags, Timestamp, long long, kENTIER64)
KV_TEXTE_S(CGglExifTags, IdImageUnique)

KV_TYPE_PHOTO(CGglMediaGroup)
KV_TEXTE_S(CGglMediaGroup, MotCles)
KV_TEXTE_S(CGglMediaGroup, Credit)
KV_OBJET(CGglMediaGroup, ContenuMedia, kCONTENUMEDIA)
IObjetCollection* KLL_CGglMediaGroup_A_Miniature(void* pObjet, CCtxInfo*, CXError*) {
    return piCollection<CGglMediaThumbnail>(static_cast<CGglMediaGroup*>(pObjet), "media:thumbnail");
}
KV_TYPE_PHOTO(CGglMediaContent)
KV_TEXTE_FS(CGglMediaContent, URL)
KV_TEXTE_FS(CGglMediaContent, TypeMIME)
KV_VALEUR_FS(CGglMediaContent, Hauteur, int, kENTIER)
KV_VALEUR_FS(CGglMediaContent, Largeur, int, kENTIER)
KV_TYPE_PHOTO(CGglMediaThumbnail)
KV_TEXTE_FS(CGglMediaThumbnail, URL)
KV_VALEUR_FS(CGglMediaThumbnail, Hauteur, int, kENTIER)
KV_VALEUR_FS(CGglMediaThumbnail, Largeur, int, kENTIER)
KV_GET(CGglMediaThumbnail, Image, GetImage, RenvoieImage(pclCtx, v))
void KLL_CGglMediaThumbnail_FS_Image(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur) {
    static_cast<CGglMediaThumbnail*>(pObjet)->ForceSetImage(pclCtx, pclErreur, pclImageArg(pp));
}

#undef KV_TYPE_PHOTO
#undef KV_GET
#undef KV_TEXTE_
#undef KV_VALEUR_
#undef KV_TEXTE_S
#undef KV_TEXTE_FS
#undef KV_VALEUR_S
#undef KV_VALEUR_FS
#undef KV_OBJET

// ---- The connection's photo methods (one stub per syntax) ----
#define KV_METHODE(F, k) void KLL_CGoogleConnexion_M_##F##_S##k(void* pObjet, unsigned char** pp, CCtxInfo* pclCtx, CXError* pclErreur)
KV_METHODE(GglListeAlbum, 0) { RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeAlbum(piVMDe(pclCtx), pclErreur, 0)); (void)pp; }
KV_METHODE(GglListeAlbum, 1) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeAlbum(piVMDe(pclCtx), pclErreur, nEntier(pp, 0)));
}
KV_METHODE(GglRemplitAlbum, 0) {
    RenvoieBooleen(pclCtx, pclCnx(pObjet)->GglRemplitAlbum(piVMDe(pclCtx), pclErreur, pclObjetArg<CGglAlbum>(pp, 0),
                                                           nEntier(pp, 1)));
}
KV_METHODE(GglRemplitPhoto, 0) {
    RenvoieBooleen(pclCtx, pclCnx(pObjet)->GglRemplitPhoto(piVMDe(pclCtx), pclErreur, pclObjetArg<CGglPhoto>(pp, 0),
                                                           nEntier(pp, 1)));
}
KV_METHODE(GglEcrit, 9) {
    RenvoieBooleen(pclCtx, pclCnx(pObjet)->GglEcrit(piVMDe(pclCtx), pclErreur, pclObjetArg<CGglAlbum>(pp, 0)));
}
KV_METHODE(GglEcrit, 10) {
    RenvoieBooleen(pclCtx, pclCnx(pObjet)->GglEcrit(piVMDe(pclCtx), pclErreur, pclObjetArg<CGglPhoto>(pp, 0)));
}
KV_METHODE(GglSupprime, 5) {
    RenvoieBooleen(pclCtx, pclCnx(pObjet)->GglSupprime(piVMDe(pclCtx), pclErreur, pclObjetArg<CGglAlbum>(pp, 0)));
}
KV_METHODE(GglSupprime, 6) {
    RenvoieBooleen(pclCtx, pclCnx(pObjet)->GglSupprime(piVMDe(pclCtx), pclErreur, pclObjetArg<CGglPhoto>(pp, 0)));
}
// [maximum [, album [, photo]]]
KV_METHODE(GglListeTag, 0) { RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeTag(piVMDe(pclCtx), pclErreur, 0, L"", L"")); (void)pp; }
KV_METHODE(GglListeTag, 1) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeTag(piVMDe(pclCtx), pclErreur, nEntier(pp, 0), L"", L""));
}
KV_METHODE(GglListeTag, 2) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeTag(piVMDe(pclCtx), pclErreur, nEntier(pp, 0), pszTexte(pp, 1), L""));
}
KV_METHODE(GglListeTag, 3) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeTag(piVMDe(pclCtx), pclErreur, nEntier(pp, 0), pszTexte(pp, 1),
                                                       pszTexte(pp, 2)));
}
// The account's photos: query [, maximum] (no maximum when omitted).
KV_METHODE(GglListePhoto, 0) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListePhoto(piVMDe(pclCtx), pclErreur, pszTexte(pp, 0), 0));
}
KV_METHODE(GglListePhoto, 1) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListePhoto(piVMDe(pclCtx), pclErreur, pszTexte(pp, 0), nOptionnel(pp, 1, 0)));
}
// One album's photos: album [, query [, maximum]].
KV_METHODE(GglListePhoto, 2) {
    const CXYString<wchar_t> sAlbum = sChaine(pp, 0);
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListePhoto(piVMDe(pclCtx), pclErreur, sAlbum.pszGet() ? sAlbum.pszGet() : L"",
                                                         L"", -1));
}
KV_METHODE(GglListePhoto, 3) {
    const CXYString<wchar_t> sAlbum = sChaine(pp, 0);
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListePhoto(piVMDe(pclCtx), pclErreur, sAlbum.pszGet() ? sAlbum.pszGet() : L"",
                                                         pszTexte(pp, 1), -1));
}
KV_METHODE(GglListePhoto, 4) {
    const CXYString<wchar_t> sAlbum = sChaine(pp, 0);
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListePhoto(piVMDe(pclCtx), pclErreur, sAlbum.pszGet() ? sAlbum.pszGet() : L"",
                                                         pszTexte(pp, 1), nOptionnel(pp, 2, -1)));
}
// [maximum] for the account; album, photo [, maximum] for one photo.
KV_METHODE(GglListeCommentaire, 0) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeCommentaire(piVMDe(pclCtx), pclErreur, 0));
    (void)pp;
}
KV_METHODE(GglListeCommentaire, 1) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeCommentaire(piVMDe(pclCtx), pclErreur, nEntier(pp, 0)));
}
KV_METHODE(GglListeCommentaire, 2) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeCommentaire(piVMDe(pclCtx), pclErreur, pszTexte(pp, 0), pszTexte(pp, 1), 0));
}
KV_METHODE(GglListeCommentaire, 3) {
    RenvoieTableau(pclCtx, pclCnx(pObjet)->GglListeCommentaire(piVMDe(pclCtx), pclErreur, pszTexte(pp, 0), pszTexte(pp, 1),
                                                               nEntier(pp, 2)));
}
// title or identifier [, fill options]: an album, never null.
KV_METHODE(GglRecupereAlbum, 0) {
    RenvoieObjet(pclCtx, pclCnx(pObjet)->GglRecupereAlbum(piVMDe(pclCtx), pclErreur, sChaine(pp, 0), 0), kALBUM);
}
KV_METHODE(GglRecupereAlbum, 1) {
    RenvoieObjet(pclCtx, pclCnx(pObjet)->GglRecupereAlbum(piVMDe(pclCtx), pclErreur, sChaine(pp, 0), nEntier(pp, 1)),
                 kALBUM);
}
#undef KV_METHODE

}  // extern "C"
