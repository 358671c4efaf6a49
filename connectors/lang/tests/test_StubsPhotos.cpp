// The photo types' stubs reached through the module's tables as the virtual
// machine reaches them: values of every kind written and read back with
// their result codes (reals, 64-bit integers, flags, texts, date-times),
// the two names of the EXIF block's unique identifier, object and image
// getters never empty, the array stubs' collections, copy and reset.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IObjetCollection.h"
#include "base/abi/IVM.h"
#include "base/abi/KLLClasse.h"
#include "base/abi/KLLDescriptor.h"
#include "base/dates/DateTimeBase.h"
#include "base/strings/kldstr.h"
#include "base/values/KLMemoImage.h"
#include "connectors/lang/TablesGGL.h"
#include "connectors/photos/GglAlbum.h"
#include "connectors/photos/GglExifTags.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/google/GoogleConnexion.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "connectors/testing/StubsEssai.h"
#include "host/services/HostTableauKL.h"

// Writes, reads, copies and resets photo objects through the entries of their class records, and
// calls one connection method directly by its exported symbol, which is why it is declared here.
// The shared fixture supplies Ecrit, Lit and a machine, m_vm, that records each result with its
// code. Objects come from their s_pclCreeObjet factories, so every test releases what it creates,
// as well as the images, objects, collections and arrays that the stubs hand over.
extern "C" void KLL_CGoogleConnexion_M_GglListeTag_S3(void*, unsigned char**, CCtxInfo*, CXError*);

namespace stubs_photos {

using STValeurPhoto = kvggl_essai::STValeurStub;
using kvggl_essai::pstClasseGGL;
inline const STKLOClasse* pstClassePhoto(const char* pszNom) { return pstClasseGGL(pszNom); }

class StubsPhotos : public kvggl_essai::CStubsEssai {};

TEST_F(StubsPhotos, ExifValuesOfEveryKindThroughTheTables) {
    const STKLOClasse* c = pstClassePhoto("GGL:gglTagEXIF");
    ASSERT_NE(c, nullptr);
    CGglExifTags* x = CGglExifTags::s_pclCreeObjet(nullptr, nullptr);
    const double d = 2.8;
    // The value 1099511627783 needs more than 32 bits; cut to its low half it would read 7, so the
    // comparison after the getter would catch a narrowed integer.
    const long long ll = (1LL << 40) + 7;
    const int b = 1;
    const CXYString<wchar_t> s(L"u-1");
    Ecrit(c, x, "Ouverture", &d);
    Ecrit(c, x, "ISO", &ll);
    Ecrit(c, x, "Flash", &b);
    // Written under one name and read below as "IdentifiantImageUnique", which shows that both
    // names reach the same stored text.
    Ecrit(c, x, "IdImageUnique", &s);
    STValeurPhoto v = Lit(c, x, "Ouverture");
    EXPECT_EQ(v.nCode, 0x0C);
    EXPECT_DOUBLE_EQ(v.d, 2.8);
    v = Lit(c, x, "ISO");
    EXPECT_EQ(v.nCode, 0x09);
    EXPECT_EQ(v.n, ll);
    EXPECT_EQ(Lit(c, x, "Flash").n, 1);
    EXPECT_EQ(Lit(c, x, "IdentifiantImageUnique").sTexte, L"u-1");
    EXPECT_DOUBLE_EQ(Lit(c, x, "Distance").d, 0.0);
    // Reset through its stub.
    reinterpret_cast<PFN_KLLRAZStub>(const_cast<void*>(c->pfnRAZ))(x, &m_ctx, nullptr);
    EXPECT_EQ(Lit(c, x, "IdImageUnique").sTexte, L"");
    x->vRelease();
}

TEST_F(StubsPhotos, AlbumObjectsImagesArraysAndDates) {
    const STKLOClasse* c = pstClassePhoto("GGL:gglAlbum");
    ASSERT_NE(c, nullptr);
    CGglAlbum* a = CGglAlbum::s_pclCreeObjet(nullptr, nullptr);
    // An album without picture: an image, never null (handed over with its reference).
    STValeurPhoto v = Lit(c, a, "Image");
    EXPECT_EQ(v.nCode, 0x1E);
    ASSERT_NE(v.p, nullptr);
    static_cast<CKLMemoImage*>(v.p)->dwRelease();
    // The nested objects, each handed over with a reference of the caller's.
    for (const auto& [pszNom, nCode] : {std::pair<const char*, int>{"Auteur", 0x1F006F}, {"Media", 0x28006F}}) {
        // The low byte 0x6F is common to both codes and the upper part differs by type, so the
        // full code is compared.
        v = Lit(c, a, pszNom);
        EXPECT_EQ(v.nCode, nCode) << pszNom;
        ASSERT_NE(v.p, nullptr) << pszNom;
        static_cast<IObjetComposante*>(v.p)->vRelease();
    }
    CDateTime dt;
    dt.InitDate();
    dt.Set(2010, 1, 2, 3, 4, 5, 0);
    Ecrit(c, a, "DateMiseAJour", &dt);
    v = Lit(c, a, "DateMiseAJour");
    EXPECT_EQ(v.nCode, 0x1A);
    CDateTime lu;
    // The date-time travels as the 64-bit integer v.n and is rebuilt byte for byte, which requires
    // CDateTime to be no larger than that integer.
    std::memcpy(&lu, &v.n, sizeof lu);
    EXPECT_EQ(lu.nGetAnnee(), 2010);
    // This is 2 to the power 33, whose low 32 bits are all zero: a narrowed value would read 0.
    const long long ll = 8589934592LL;
    Ecrit(c, a, "EspaceUtilise", &ll);
    EXPECT_EQ(Lit(c, a, "EspaceUtilise").n, ll);
    EXPECT_EQ(Lit(c, a, "CommentairesActives").n, 1);
    // The arrays' collections over the album's lists.
    ASSERT_GE(c->nNbEnumerateur, 2u);
    for (uint32_t i = 0; i < c->nNbEnumerateur; ++i) {
        // The array records are held as an untyped address, so the cast must come before adding i
        // for the step to be one whole record.
        const auto* t = static_cast<const STKLTableauClasse*>(c->pEnumerateurs) + i;
        auto pfn = reinterpret_cast<PFN_KLLTableauStub>(const_cast<void*>(t->pfnTableau));
        IObjetCollection* pi = pfn(a, &m_ctx, nullptr);
        ASSERT_NE(pi, nullptr);
        // A new album's lists are empty, yet each stub gives a collection object with 0 elements
        // rather than null.
        EXPECT_EQ(pi->vnGetNbElementCollection(&m_ctx, nullptr), 0);
        pi->vRelease();
    }
    // Copy through its stub.
    CGglAlbum* b = CGglAlbum::s_pclCreeObjet(nullptr, nullptr);
    const CXYString<wchar_t> s(L"Vacances");
    Ecrit(c, a, "Titre", &s);
    reinterpret_cast<PFN_KLLCopieStub>(const_cast<void*>(c->pfnConstruction))(b, a, &m_ctx, nullptr);
    EXPECT_EQ(Lit(c, b, "Titre").sTexte, L"Vacances");
    b->vRelease();
    a->vRelease();
}

TEST_F(StubsPhotos, ConnectionMethodRefusesATagListOfAPhotoWithoutItsAlbum) {
    CGoogleConnexion* pcl = CGoogleConnexion::s_pclCreeObjet(nullptr, nullptr);
    // Identifiers and an access token are filled in so that the error can be put down to the
    // arguments and not to a connection without credentials.
    pcl->SetClientID(L"id");
    pcl->SetClientSecret(L"secret");
    pcl->stGetToken(eSERVICE_PICASA).m_sAccessToken = L"AT-photos";
    int nMax = 0;
    // The refused combination is an empty album with photo "P9"; texts are passed as the address
    // of their pointer, the integer by its own address.
    const wchar_t* pszAlbum = L"";
    const wchar_t* pszPhoto = L"P9";
    unsigned char* pp[] = {reinterpret_cast<unsigned char*>(&nMax), reinterpret_cast<unsigned char*>(&pszAlbum),
                           reinterpret_cast<unsigned char*>(&pszPhoto)};
    _CXErrorModule60 e;
    m_vm.resultats.clear();
    KLL_CGoogleConnexion_M_GglListeTag_S3(pcl, pp, &m_ctx, &e);
    EXPECT_EQ(e.nGetUserErrorCode(), 600043u);
    // Even when refused, the method hands back one array, empty and not null, which the caller
    // must release.
    ASSERT_EQ(m_vm.resultats.size(), 1u);
    EXPECT_EQ(m_vm.resultats[0].nCode, 0x70);
    auto* pi = static_cast<IKLTableau*>(m_vm.resultats[0].p);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetNbElements(), 0);
    pi->dwRelease();
    pcl->vRelease();
}

}  // namespace stubs_photos
