// The application object's services: persistent user values through the
// host's persistence service (asked once through the shop's keyed query,
// given back at the end), the display texts, images loaded through the
// painter (kv250pnt64, beside the virtual machine library) by path, through
// the virtual machine's image loader, from bytes and from a memo, and the
// description of a bitmap.
#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPersistance.h"
#include "base/errors/XError.h"
#include "base/platform/WinGDI.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/KLBIN.h"
#include "base/values/KLMemoImage.h"
#include "gui/application/tests/ExeEssai.h"
#include "gui/composante/ModuleOBJ.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostImages.h"
#include "host/services/HostPersistance.h"

namespace {

using kvessai::CExeEssai;

std::wstring sTexte(const CAny& cl) {
    const wchar_t* psz = nullptr;
    cl.nGetPCWSTR(&psz);
    return psz ? psz : L"";
}

// A memo with the test's reference (given back with dwRelease).
CKLMemoImage* pclNouveauMemo() {
    auto* pcl = new CKLMemoImage();
    pcl->AddRef();
    return pcl;
}

class ExeServices : public CExeEssai {
protected:
    void SetUp() override {
        CExeEssai::SetUp();
        kvhost::EffacePersistance();
        kvhost::EffaceRequetesBoutique();
        // The module is the shop's component 1: not run inside another host.
        kvhost::SetLibrairieBoutique(1, ghGetModuleOBJ());
        gpclExe->GivLibShop(kvhost::Boutique());
        gpclExe->LoadVM(&m_vm);
    }
    void TearDown() override {
        CExeEssai::TearDown();
        kvhost::SetLibrairieBoutique(1, nullptr);
        kvhost::EffacePersistance();
    }
    int nRequetesPersistance() {
        int n = 0;
        for (const auto& r : kvhost::RequetesBoutique()) n += r.bParCle;
        return n;
    }
};

// The service is asked once, with the virtual machine's key, 1, 5, 1 and
// "Persistance", kept, and given back when the application object ends.
TEST_F(ExeServices, PersistanceObtenueUneFoisEtRendue) {
    IPersistance* pi = gpclExe->piGetPersistance(nullptr);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(gpclExe->piGetPersistance(nullptr), pi);
    CTString s;
    gpclExe->bReadPersistantUserValue(&m_vm, L"F", L"K", s);
    const auto requetes = kvhost::RequetesBoutique();
    ASSERT_EQ(nRequetesPersistance(), 1);
    const auto& r = requetes.back();
    EXPECT_EQ(r.nCle, kvhost::CLE_SERVICES_VM);
    EXPECT_EQ(r.nComposante, 1);
    EXPECT_EQ(r.nVersion, 5);
    EXPECT_EQ(r.nCompatSince, 1);
    EXPECT_EQ(r.sNom, L"Persistance");
    EXPECT_EQ(kvhost::nReferencesPersistance(), 1);
    OBJ_LibereExe();
    EXPECT_EQ(kvhost::nReferencesPersistance(), 0);
}

// Without a service nothing is written and nothing read; the failure is
// copied into the caller's error object and the service is asked again
// next time. Inside another host, or without a virtual machine, none is asked.
TEST_F(ExeServices, SansService) {
    kvhost::SetPersistanceDisponible(false);
    CXErrorModule clErreur;
    EXPECT_EQ(gpclExe->piGetPersistance(&clErreur), nullptr);
    EXPECT_TRUE(clErreur.bEstErreur());
    gpclExe->SavePersistantUserValue(&m_vm, L"F", L"K", L"v");
    gpclExe->PersistDebutOperationEnBloc();
    // Nothing read, the caller's text kept (an empty text is no value).
    CTString s;
    EXPECT_FALSE(gpclExe->bReadPersistantUserValue(&m_vm, L"F", L"Val", s));
    s = L"garde";
    EXPECT_FALSE(gpclExe->bReadPersistantUserValueFromA(&m_vm, 1252, L"F", L"K", s));
    EXPECT_STREQ(s.pszGet(), L"garde");
    EXPECT_EQ(gpclExe->nReadPersistantUserValue_Int(&m_vm, L"F", L"N", -4), -4);
    EXPECT_TRUE(kvhost::EcrituresPersistance().empty());
    kvhost::SetPersistanceDisponible(true);
    EXPECT_NE(gpclExe->piGetPersistance(nullptr), nullptr);

    OBJ_LibereExe();
    ASSERT_TRUE(OBJ_bCreeExe());
    gpclExe->GivLibShop(kvhost::Boutique());
    kvhost::EffaceRequetesBoutique();
    EXPECT_EQ(gpclExe->piGetPersistance(nullptr), nullptr);  // no virtual machine
    gpclExe->LoadVM(&m_vm);
    int nAutre = 0;
    kvhost::SetLibrairieBoutique(1, &nAutre);
    EXPECT_EQ(gpclExe->piGetPersistance(nullptr), nullptr);
    EXPECT_EQ(nRequetesPersistance(), 0);
}

// "Val" never written reads as absent (the null marker), so does a key
// whose stored text is empty; an integer is read with wcstol.
TEST_F(ExeServices, Lectures) {
    kvhost::CValeurPersistante v;
    v.sTexte = L"12abc";
    kvhost::EcritPersistance(L"F", L"N", v);
    v.sTexte = L"";
    kvhost::EcritPersistance(L"F", L"Vide", v);
    v.sTexte = L"***<NULL>***";
    kvhost::EcritPersistance(L"F", L"Marque", v);

    CTString s(L"avant");
    EXPECT_FALSE(gpclExe->bReadPersistantUserValue(&m_vm, L"F", L"Val", s));
    EXPECT_STREQ(s.pszGet(), L"");
    s = L"avant";
    EXPECT_FALSE(gpclExe->bReadPersistantUserValue(&m_vm, L"F", L"Vide", s));
    EXPECT_STREQ(s.pszGet(), L"");
    // The marker is a value for any key but "Val".
    EXPECT_TRUE(gpclExe->bReadPersistantUserValue(&m_vm, L"F", L"Marque", s));
    EXPECT_EQ(gpclExe->nReadPersistantUserValue_Int(&m_vm, L"F", L"N", 7), 12);
    EXPECT_EQ(gpclExe->nReadPersistantUserValue_Int(&m_vm, L"F", L"Absent", 7), 7);
    EXPECT_EQ(gpclExe->nReadPersistantUserValue_Int(&m_vm, L"Autre", L"N", -1), -1);
    // A service that cannot read: false, the text left as it was.
    kvhost::SetPersistanceLectureEchoue(true);
    s = L"garde";
    EXPECT_FALSE(gpclExe->bReadPersistantUserValue(&m_vm, L"F", L"N", s));
    EXPECT_STREQ(s.pszGet(), L"garde");
}

// Saved then read back, wide and 8-bit (code page 1252), the integer as its
// decimal text; each write carries the virtual machine, options 0 and, for
// 8-bit text, the code page; blocks are told to the service.
TEST_F(ExeServices, EcritureEtRelecture) {
    gpclExe->PersistDebutOperationEnBloc();
    gpclExe->SavePersistantUserValue(&m_vm, L"FEN.CHAMP", L"Val", L"été");
    gpclExe->SavePersistantUserValue_Int(&m_vm, L"FEN.CHAMP", L"N", -42);
    gpclExe->SavePersistantUserValueA(&m_vm, 1252, L"FEN.CHAMP", L"A", "\xE9t\xE9 \x80");
    gpclExe->PersistFinOperationEnBloc();
    EXPECT_EQ(kvhost::nBlocsPersistanceOuverts(), 0);

    const auto e = kvhost::EcrituresPersistance();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].sGenre, "[");
    EXPECT_EQ(e[1].sGenre, "W");
    EXPECT_EQ(e[1].sTexte, L"été");
    EXPECT_EQ(e[1].piVM, &m_vm);
    EXPECT_EQ(e[1].nOptions, 0);
    EXPECT_EQ(e[2].sTexte, L"-42");
    EXPECT_EQ(e[3].sGenre, "A");
    EXPECT_EQ(e[3].nCodePage, 1252u);
    EXPECT_EQ(e[3].sTexteA, "\xE9t\xE9 \x80");
    EXPECT_EQ(e[4].sGenre, "]");

    CTString s;
    EXPECT_TRUE(gpclExe->bReadPersistantUserValue(&m_vm, L"FEN.CHAMP", L"Val", s));
    EXPECT_STREQ(s.pszGet(), L"été");
    EXPECT_EQ(gpclExe->nReadPersistantUserValue_Int(&m_vm, L"FEN.CHAMP", L"N", 0), -42);
    EXPECT_TRUE(gpclExe->bReadPersistantUserValueFromA(&m_vm, 1252, L"FEN.CHAMP", L"A", s));
    EXPECT_STREQ(s.pszGet(), L"été €");
    // "Val" never written, 8-bit: the 8-bit marker, absent.
    s = L"x";
    EXPECT_FALSE(gpclExe->bReadPersistantUserValueFromA(&m_vm, 1252, L"AUTRE", L"Val", s));
    EXPECT_STREQ(s.pszGet(), L"");
}

TEST_F(ExeServices, TextesAffiches) {
    const wchar_t* tab[] = {L"+++++", L"#####", L"###", L""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sTexte(gpclExe->rclGetChaineErreur(i)), tab[i]) << i;
        EXPECT_EQ(sTexte(rclGetChaineErreur1(i)), tab[i]) << i;
    }
    gpclExe->SetChaineErreur(0, L"trop long");
    gpclExe->SetChaineErreur(4, L"ignoré");
    EXPECT_EQ(sTexte(rclGetChaineErreur1(0)), L"trop long");
    EXPECT_EQ(sTexte(gpclExe->rclGetChaineErreur(3)), L"");
    OBJ_LibereExe();
    EXPECT_EQ(sTexte(rclGetChaineErreur1(0)), L"+++++");
}

// ---- Images ----

class ExeImages : public ExeServices {
protected:
    void SetUp() override {
        ExeServices::SetUp();
        QImage img(3, 2, QImage::Format_ARGB32);
        img.fill(0xFF336699);
        QBuffer buf(&m_aby);
        buf.open(QIODevice::WriteOnly);
        ASSERT_TRUE(img.save(&buf, "PNG"));
        m_sChemin = QDir::temp().filePath(QString("kv_exeservices_%1.png").arg(QCoreApplication::applicationPid()));
        ASSERT_TRUE(img.save(m_sChemin, "PNG"));
    }
    void TearDown() override {
        QFile::remove(m_sChemin);
        kvhost::ImageLoaderVM().bEchoue = false;
        gpclExe->m_bImageChargeValeur = false;
        ExeServices::TearDown();
    }
    std::wstring sChemin() const { return m_sChemin.toStdWString(); }
    QByteArray m_aby;
    QString m_sChemin;
};

// By path, directly or through the virtual machine's loader: the image and
// its size; a missing file gives no image and the painter's or loader's
// error, except while an image control sets its value.
TEST_F(ExeImages, ChargeParChemin) {
    for (bool bLoader : {false, true}) {
        SCOPED_TRACE(bLoader);
        IImageLoader* piLoader = bLoader ? m_vm.piGetImageLoader() : nullptr;
        IImagePNT* pi = nullptr;
        tagSIZE st{0, 0};
        CXErrorModule clErreur;
        gpclExe->ChargeImagePNT(piLoader, sChemin().c_str(), nullptr, &pi, &st, 100, 0, &clErreur);
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(st.cx, 3);
        EXPECT_EQ(st.cy, 2);
        EXPECT_FALSE(clErreur.bEstErreur());
        // A second load releases the first image; an empty name loads nothing.
        gpclExe->ChargeImagePNT(piLoader, L"", nullptr, &pi, &st, 100, 0, &clErreur);
        EXPECT_EQ(pi, nullptr);
        gpclExe->ChargeImagePNT(piLoader, L"/nonexistent/x.png", nullptr, &pi, &st, 100, 0, &clErreur);
        EXPECT_EQ(pi, nullptr);
        EXPECT_TRUE(clErreur.bEstErreur());
    }
    gpclExe->m_bImageChargeValeur = true;
    IImagePNT* pi = nullptr;
    CXErrorModule clErreur;
    gpclExe->ChargeImagePNT(m_vm.piGetImageLoader(), L"/nonexistent/x.png", nullptr, &pi, nullptr, 100, 0, &clErreur);
    EXPECT_EQ(pi, nullptr);
    EXPECT_FALSE(clErreur.bEstErreur());
}

TEST_F(ExeImages, ChargeDepuisOctetsEtMemo) {
    IImagePNT* pi = nullptr;
    gpclExe->ChargeImagePntFromBuffer(m_aby.constData(), m_aby.size(), nullptr, nullptr, 0, &pi);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetLargeurImage(), 3);
    EXPECT_EQ(pi->nGetHauteurImage(), 2);
    pi->Release();
    const char szFaux[] = "not an image";
    gpclExe->ChargeImagePntFromBuffer(szFaux, sizeof szFaux, nullptr, nullptr, 0, &pi);
    EXPECT_EQ(pi, nullptr);

    auto* pclMemo = pclNouveauMemo();
    pclMemo->SetBinData(CKLBIN(reinterpret_cast<const unsigned char*>(m_aby.constData()), m_aby.size()));
    tagSIZE st{0, 0};
    int nSortie = 5;
    gpclExe->ChargeImageMemoPNT(pclMemo, nullptr, nullptr, &pi, &st, 0, &nSortie);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(nSortie, 0);
    EXPECT_EQ(st.cx, 3);
    // A null memo releases the previous image and loads nothing.
    gpclExe->ChargeImageMemoPNT(nullptr, nullptr, nullptr, &pi, &st, 0, nullptr);
    EXPECT_EQ(pi, nullptr);
    pclMemo->dwRelease();
}

// Format, width, height (and 0 for the depth) of a bitmap held in a memo (its
// bytes, or its file through the loader or directly); an unreadable one
// answers false with message 1093.
TEST_F(ExeImages, DescriptionBitmap) {
    CTString s1093;
    ASSERT_TRUE(DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), 1093, &s1093, gpclExe->eGetLangueCourante()));
    EXPECT_GT(s1093.nTaille(), 0);

    auto* pclMemo = pclNouveauMemo();
    pclMemo->SetBinData(CKLBIN(reinterpret_cast<const unsigned char*>(m_aby.constData()), m_aby.size()));
    CTString s;
    EXPECT_TRUE(gpclExe->bGetInfoBitmap(pclMemo, &m_vm, s));
    EXPECT_STREQ(s.pszGet(), L"PNG\t3\t2\t0");
    pclMemo->dwRelease();

    for (IVM* piVM : {static_cast<IVM*>(&m_vm), static_cast<IVM*>(nullptr)}) {
        auto* pclFichier = pclNouveauMemo();
        pclFichier->SetNomImage(sChemin().c_str());
        EXPECT_TRUE(gpclExe->bGetInfoBitmap(pclFichier, piVM, s));
        EXPECT_STREQ(s.pszGet(), L"PNG\t3\t2\t0");
        pclFichier->SetNomImage(L"/nonexistent/x.png");
        EXPECT_FALSE(gpclExe->bGetInfoBitmap(pclFichier, piVM, s));
        EXPECT_STREQ(s.pszGet(), s1093.pszGet());
        pclFichier->dwRelease();
    }
    auto* pclFaux = pclNouveauMemo();
    const unsigned char abyFaux[] = {1, 2, 3, 4};
    pclFaux->SetBinData(CKLBIN(abyFaux, 4));
    EXPECT_FALSE(gpclExe->bGetInfoBitmap(pclFaux, &m_vm, s));
    EXPECT_STREQ(s.pszGet(), s1093.pszGet());
    pclFaux->dwRelease();
}

}  // namespace
