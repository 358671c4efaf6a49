// Pictures of several images through the painter's raw slots, as a module
// compiled elsewhere reaches them: icon sizes with their depth, TIFF pages,
// GIF frames and their animation with its callback list, copies, the alpha
// layer, covering, state counts, the format to save in, saving into a memo,
// the load options, the resize effect, and memory-painter surfaces (scale,
// copies between surfaces, saving). The pictures are made by python3's PIL
// when the tests start; PIL also reads back what is saved.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/INQContext.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/StyleImage.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/KLBIN.h"
#include "base/testing/TestSupport.h"
#include "host/paint/PaintApi.h"
#include "host/paint/tests/PaintTestOutils.h"

using kvpnttest::AppelSlot;

namespace {

// Slots of the painter's image (IImagePNT) and of the interfaces it gives.
enum : int {
    I_RELEASE = 1, I_LARGEUR = 2, I_HAUTEUR = 3, I_NATIF = 4, I_INFO_ANIM = 6, I_EFFET = 7, I_CHARGE_OCTETS = 8,
    I_FORMAT = 9, I_RESSOURCE = 10, I_COULEUR = 16, I_CHARGE_FICHIER = 15, I_SAUVE_FICHIER = 19, I_ETATS = 23,
    I_ALPHA = 24, I_COUVRE = 25, I_NB_PAGE = 26, I_PAGE = 27, I_CHOISIT_PAGE = 28, I_CHOISIT_FRAME = 29,
    I_FRAMES = 30, I_ANIMATION = 31, I_SOURCE = 32, I_COPIE = 33, I_FORMAT_SAUVE = 34, I_SAUVE_OCTETS = 35,
    I_SAUVE_MEMO = 36, I_OPTIONS = 37,
};
enum : int { N_RELEASE = 0, N_TAILLE = 1, N_COPIE = 2, N_STYLE = 4, N_FORMAT = 6, N_NB_FRAME = 7, N_FRAME = 8 };

// python3 with PIL writes the pictures of the tests.
const char* const kSCRIPT = R"(
import io, struct, sys
from PIL import Image
d = sys.argv[1]
Image.new('RGBA', (48, 48), (255, 0, 0, 255)).save(d + '/icones.ico', sizes=[(16, 16), (32, 32), (48, 48)])
# Two 32 x 32 entries of depth 8 then 32, and one 16 x 16: single icons
# merged into one directory, the depth written in each entry.
def entree(couleur, taille):
    b = io.BytesIO()
    Image.new('RGBA', (taille, taille), couleur).save(b, format='ICO', sizes=[(taille, taille)])
    v = b.getvalue()
    w, h, nc, r, pl, bits, n, off = struct.unpack('<BBBBHHII', v[6:22])
    return (w, h, v[off:off + n])
es = [entree((255, 0, 0, 255), 32) + (8,), entree((0, 255, 0, 255), 32) + (32,),
      entree((0, 0, 255, 255), 16) + (32,), entree((255, 255, 0, 255), 32) + (32,)]
tete = struct.pack('<HHH', 0, 1, len(es))
off = 6 + 16 * len(es)
rep, data = b'', b''
for w, h, v, bits in es:
    rep += struct.pack('<BBBBHHII', w, h, 0, 0, 1, bits, len(v), off + len(data))
    data += v
open(d + '/profondeurs.ico', 'wb').write(tete + rep + data)
p = [Image.new('RGB', (20, 10), (0, 255, 0)), Image.new('RGB', (30, 15), (0, 0, 255))]
p[0].save(d + '/pages.tif', save_all=True, append_images=p[1:])
g = [Image.new('RGB', (8, 8), c) for c in [(255, 0, 0), (0, 255, 0), (0, 0, 255)]]
g[0].save(d + '/anim.gif', save_all=True, append_images=g[1:], duration=30, loop=0)
Image.new('RGB', (40, 20), (10, 20, 30)).save(d + '/plein.png')
Image.new('RGBA', (4, 4), (10, 20, 30, 255)).save(d + '/alpha.png')
Image.new('RGB', (4, 4), (10, 20, 30)).save(d + '/photo.jpg')
# PDF documents: two pages at 96 dpi (one pixel a pixel when rendered at
# 96 dpi), one page, one page far above the size limit, and damaged bytes.
q = [Image.new('RGB', (40, 20), (0, 255, 0)), Image.new('RGB', (60, 30), (0, 0, 255))]
q[0].save(d + '/pages.pdf', save_all=True, append_images=q[1:], resolution=96.0)
Image.new('RGB', (16, 8), (255, 0, 0)).save(d + '/une.pdf', resolution=96.0)
Image.new('RGB', (20, 20), (255, 0, 0)).save(d + '/geante.pdf', resolution=0.01)
open(d + '/abimee.pdf', 'wb').write(b'%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 9 0 R >>\nendobj\ntrailer << /Root 1 0 R >>\n%%EOF\n')
)";

std::vector<uint8_t> Lit(const std::filesystem::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

class ImagesMultiples : public CFixtureServices {
protected:
    static void SetUpTestSuite() {
        char sz[] = "/tmp/kvimagesmultXXXXXX";
        s_dossier = mkdtemp(sz);
        std::ofstream(s_dossier / "fab.py") << kSCRIPT;
        const std::string s = "/usr/bin/python3 " + (s_dossier / "fab.py").string() + " " + s_dossier.string();
        s_bPictures = std::system(s.c_str()) == 0;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_dossier); }
    void SetUp() override {
        CFixtureServices::SetUp();
        ASSERT_TRUE(s_bPictures) << "python3 with PIL is needed to make the test pictures";
        m_piMain = KVPNT_piGetMainPnt();
        ASSERT_NE(m_piMain, nullptr);
        KVPNT_SetRendu(kvpnt::RENDU_RASTER);
    }
    void TearDown() override {
        KVPNT_SetRendu(-1);
        CFixtureServices::TearDown();
    }
    // A new picture loaded from a test file through slot 15 (null when it
    // does not load).
    IImagePNT* Charge(const char* pszNom) {
        IImagePNT* pi = AppelSlot<IImagePNT*>(m_piMain, 3);
        const std::wstring s = (s_dossier / pszNom).wstring();
        if (!AppelSlot<bool>(pi, I_CHARGE_FICHIER, s.c_str(), 2, static_cast<CXError*>(nullptr))) {
            AppelSlot<uint32_t>(pi, I_RELEASE);
            return nullptr;
        }
        return pi;
    }
    IImagePNT* ChargeOctets(const std::vector<uint8_t>& aby) {
        IImagePNT* pi = AppelSlot<IImagePNT*>(m_piMain, 3);
        if (!AppelSlot<bool>(pi, I_CHARGE_OCTETS, static_cast<const void*>(aby.data()), int(aby.size()), 2, 0)) {
            AppelSlot<uint32_t>(pi, I_RELEASE);
            return nullptr;
        }
        return pi;
    }
    static std::pair<int, int> Taille(IImagePNT* pi) {
        return {AppelSlot<int>(pi, I_LARGEUR), AppelSlot<int>(pi, I_HAUTEUR)};
    }
    static void Libere(void* pi, int nSlot = I_RELEASE) { AppelSlot<uint32_t>(pi, nSlot); }

    static inline std::filesystem::path s_dossier;
    static inline bool s_bPictures = false;
    IMainPnt* m_piMain = nullptr;
};

// An icon's sizes: its native image reports format 9 and the frames; the
// frame list gives each size and depth without changing the one shown;
// frames are chosen through the native image or the picture, -1 showing the
// smallest, and a frame out of range changes nothing.
TEST_F(ImagesMultiples, IconeTaillesEtProfondeurs) {
    IImagePNT* pi = Charge("icones.ico");
    ASSERT_NE(pi, nullptr);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, I_FORMAT), L"ICO");
    IImage* piNatif = AppelSlot<IImage*>(pi, I_NATIF);
    ASSERT_NE(piNatif, nullptr);
    EXPECT_EQ(AppelSlot<int>(piNatif, N_FORMAT), 9);
    EXPECT_EQ(AppelSlot<int>(piNatif, N_NB_FRAME), 3);
    IListeFramesPNT* piListe = AppelSlot<IListeFramesPNT*>(pi, I_FRAMES);
    ASSERT_NE(piListe, nullptr);
    ASSERT_EQ(AppelSlot<int>(piListe, 1), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(AppelSlot<bool>(piListe, 2, i));
        int w = 0, h = 0;
        AppelSlot<void>(piListe, 3, &w, &h);
        EXPECT_EQ(w, 16 * (i + 1));
        EXPECT_EQ(h, 16 * (i + 1));
        EXPECT_EQ(AppelSlot<int>(piListe, 4), 32);
    }
    EXPECT_FALSE(AppelSlot<bool>(piListe, 2, 3));
    EXPECT_FALSE(AppelSlot<bool>(piListe, 2, -1));
    Libere(piListe, 0);
    // The cursor left the picture on its first frame.
    EXPECT_EQ(Taille(pi), std::make_pair(16, 16));

    EXPECT_TRUE(AppelSlot<bool>(piNatif, N_FRAME, 2));
    EXPECT_EQ(Taille(pi), std::make_pair(48, 48));
    int w = 0, h = 0;
    AppelSlot<void>(piNatif, N_TAILLE, &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(48, 48));
    EXPECT_FALSE(AppelSlot<bool>(piNatif, N_FRAME, 3));
    EXPECT_FALSE(AppelSlot<bool>(piNatif, N_FRAME, -1));
    EXPECT_TRUE(AppelSlot<bool>(pi, I_CHOISIT_FRAME, 1));
    EXPECT_EQ(Taille(pi), std::make_pair(32, 32));
    EXPECT_TRUE(AppelSlot<bool>(pi, I_CHOISIT_FRAME, -1));
    EXPECT_EQ(Taille(pi), std::make_pair(16, 16));
    EXPECT_FALSE(AppelSlot<bool>(pi, I_CHOISIT_FRAME, 7));
    EXPECT_EQ(Taille(pi), std::make_pair(16, 16));
    // Pages: an icon is one page.
    EXPECT_EQ(AppelSlot<int>(pi, I_NB_PAGE), 1);
    Libere(pi);

    // Depths from the directory; each frame shows its own pixels.
    pi = Charge("profondeurs.ico");
    ASSERT_NE(pi, nullptr);
    piListe = AppelSlot<IListeFramesPNT*>(pi, I_FRAMES);
    ASSERT_NE(piListe, nullptr);
    ASSERT_EQ(AppelSlot<int>(piListe, 1), 4);
    std::vector<int> anProfondeurs;
    for (int i = 0; i < 4; ++i) {
        AppelSlot<bool>(piListe, 2, i);
        anProfondeurs.push_back(AppelSlot<int>(piListe, 4));
    }
    EXPECT_EQ(anProfondeurs, (std::vector<int>{8, 32, 32, 32}));
    Libere(piListe, 0);
    const uint32_t acr[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(AppelSlot<bool>(pi, I_CHOISIT_FRAME, i));
        EXPECT_EQ(AppelSlot<uint32_t>(pi, I_COULEUR), acr[i]) << i;
    }
    Libere(pi);
}

// A PDF document's pages, rendered at 96 dpi: counted, selected as a TIFF's
// are, from a file or from bytes, reduced by load flag 2; a document of one
// page is a still picture; a page above the size limit, damaged bytes and
// bytes that only begin like a PDF fail.
TEST_F(ImagesMultiples, PagesPDF) {
    auto Couleur = [](IImagePNT* pi) { return AppelSlot<uint32_t>(pi, I_COULEUR); };
    // Each channel within 4 (the pages are JPEG inside the document).
    auto Proche = [](uint32_t a, uint32_t b) {
        for (int n = 0; n < 24; n += 8)
            if (std::abs(int((a >> n) & 255) - int((b >> n) & 255)) > 4) return false;
        return true;
    };
    const std::vector<uint8_t> aby = Lit(s_dossier / "pages.pdf");
    for (IImagePNT* pi : {Charge("pages.pdf"), ChargeOctets(aby)}) {
        ASSERT_NE(pi, nullptr);
        EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, I_FORMAT), L"PDF");
        EXPECT_EQ(AppelSlot<int>(pi, I_NB_PAGE), 2);
        EXPECT_EQ(AppelSlot<int>(pi, I_PAGE), 0);
        EXPECT_EQ(Taille(pi), std::make_pair(40, 20));
        EXPECT_TRUE(Proche(Couleur(pi), 0x00FF00u)) << std::hex << Couleur(pi);
        // The second page is sized before it is rendered; a copy made now
        // renders it from its own document.
        IListeFramesPNT* piListe = AppelSlot<IListeFramesPNT*>(pi, I_FRAMES);
        ASSERT_NE(piListe, nullptr);
        ASSERT_TRUE(AppelSlot<bool>(piListe, 2, 1));
        int w = 0, h = 0;
        AppelSlot<void>(piListe, 3, &w, &h);
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(60, 30));
        Libere(piListe, 0);
        IImagePNT* piAvant = AppelSlot<IImagePNT*>(pi, I_COPIE);
        ASSERT_NE(piAvant, nullptr);
        EXPECT_TRUE(AppelSlot<bool>(piAvant, I_CHOISIT_PAGE, 1));
        EXPECT_EQ(Taille(piAvant), std::make_pair(60, 30));
        EXPECT_TRUE(Proche(Couleur(piAvant), 0xFF0000u)) << std::hex << Couleur(piAvant);
        Libere(piAvant);
        EXPECT_EQ(Taille(pi), std::make_pair(40, 20));
        EXPECT_TRUE(AppelSlot<bool>(pi, I_CHOISIT_PAGE, 1));
        EXPECT_EQ(AppelSlot<int>(pi, I_PAGE), 1);
        EXPECT_EQ(Taille(pi), std::make_pair(60, 30));
        EXPECT_TRUE(Proche(Couleur(pi), 0xFF0000u)) << std::hex << Couleur(pi);
        for (int n : {2, -1}) EXPECT_FALSE(AppelSlot<bool>(pi, I_CHOISIT_PAGE, n)) << n;
        EXPECT_EQ(AppelSlot<int>(pi, I_PAGE), 1);
        IImagePNT* piCopie = AppelSlot<IImagePNT*>(pi, I_COPIE);
        ASSERT_NE(piCopie, nullptr);
        EXPECT_EQ(AppelSlot<int>(piCopie, I_NB_PAGE), 2);
        EXPECT_TRUE(AppelSlot<bool>(piCopie, I_CHOISIT_PAGE, 0));
        EXPECT_EQ(Taille(piCopie), std::make_pair(40, 20));
        // Saved as PNG, a format this painter writes.
        EXPECT_STREQ(AppelSlot<const wchar_t*>(piCopie, I_FORMAT_SAUVE), L"PNG");
        Libere(piCopie);
        Libere(pi);
    }
    // Reduced to fit 20 x 20 when loading with flag 2, proportions kept.
    IImagePNT* pi = AppelSlot<IImagePNT*>(m_piMain, 3);
    AppelSlot<void>(pi, I_OPTIONS, 2, 20, 20, 1.0);
    ASSERT_TRUE(AppelSlot<bool>(pi, I_CHARGE_OCTETS, static_cast<const void*>(aby.data()), int(aby.size()), 2, 0));
    EXPECT_EQ(Taille(pi), std::make_pair(20, 10));
    EXPECT_TRUE(AppelSlot<bool>(pi, I_CHOISIT_PAGE, 1));
    EXPECT_EQ(Taille(pi), std::make_pair(20, 10));
    Libere(pi);

    pi = Charge("une.pdf");
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(Taille(pi), std::make_pair(16, 8));
    EXPECT_EQ(AppelSlot<int>(pi, I_NB_PAGE), 1);
    EXPECT_FALSE(AppelSlot<bool>(pi, I_CHOISIT_PAGE, 1));
    EXPECT_EQ(AppelSlot<IImage*>(pi, I_NATIF), nullptr);
    Libere(pi);

    // The giant page is refused for its size, before it is rendered.
    for (const auto& [psz, nCode] : {std::pair<const char*, uint32_t>{"geante.pdf", 61003u}, {"abimee.pdf", 61002u}}) {
        IImagePNT* piEchec = AppelSlot<IImagePNT*>(m_piMain, 3);
        CXErrorModule clErreur;
        const std::wstring sChemin = (s_dossier / psz).wstring();
        EXPECT_FALSE(AppelSlot<bool>(piEchec, I_CHARGE_FICHIER, sChemin.c_str(), 2, static_cast<CXError*>(&clErreur)));
        EXPECT_EQ(clErreur.nGetUserErrorCode(), nCode) << psz;
        EXPECT_EQ(Taille(piEchec), std::make_pair(0, 0));
        Libere(piEchec);
    }
    // A page whose drawing asks for gigabytes is drawn in a child process
    // under a memory bound: this process's memory does not grow with it,
    // and the child stays within the bound. (What poppler makes of the
    // refused allocation, a blank picture or a failure, is its own.)
    {
        rusage stAvant{};
        getrusage(RUSAGE_SELF, &stAvant);
        IImagePNT* pi = AppelSlot<IImagePNT*>(m_piMain, 3);
        CXErrorModule clErreur;
        // A small page (100 points) whose picture is a progressive JPEG
        // announcing 60000 x 60000 pixels (the picture fuzzer's seed): its
        // decoder asks for about 10 GB while the page is drawn.
        const std::wstring sChemin = (std::filesystem::path(KV_CORPUS_IMAGE_PATH) / "pdf_jpeg_geant").wstring();
        if (AppelSlot<bool>(pi, I_CHARGE_FICHIER, sChemin.c_str(), 0, static_cast<CXError*>(&clErreur))) {
            EXPECT_EQ(Taille(pi), std::make_pair(133, 133));
            AppelSlot<uint32_t>(pi, I_COULEUR);  // drawn here
        } else
            EXPECT_EQ(clErreur.nGetUserErrorCode(), 61003u);
        Libere(pi);
        rusage stApres{}, stEnfants{};
        getrusage(RUSAGE_SELF, &stApres);
        getrusage(RUSAGE_CHILDREN, &stEnfants);
        EXPECT_LT(stApres.ru_maxrss - stAvant.ru_maxrss, 256L << 10) << "KB";
        EXPECT_LT(stEnfants.ru_maxrss, stApres.ru_maxrss + (1024L << 10)) << "KB";
    }
    std::vector<uint8_t> abyTronque(aby.begin(), aby.begin() + 12);
    EXPECT_EQ(ChargeOctets(abyTronque), nullptr);
    EXPECT_EQ(ChargeOctets(std::vector<uint8_t>{'%', 'P', 'D', 'F'}), nullptr);
}

// A TIFF's pages: counted, selected by number (accepted or not), each of its
// own size; a copy keeps the pages and chooses its own. A still picture has
// one page, an empty one none.
TEST_F(ImagesMultiples, PagesTIFF) {
    IImagePNT* pi = Charge("pages.tif");
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(AppelSlot<int>(pi, I_NB_PAGE), 2);
    EXPECT_EQ(AppelSlot<int>(pi, I_PAGE), 0);
    EXPECT_EQ(Taille(pi), std::make_pair(20, 10));
    EXPECT_TRUE(AppelSlot<bool>(pi, I_CHOISIT_PAGE, 1));
    EXPECT_EQ(AppelSlot<int>(pi, I_PAGE), 1);
    EXPECT_EQ(Taille(pi), std::make_pair(30, 15));
    EXPECT_EQ(AppelSlot<uint32_t>(pi, I_COULEUR), 0xFF0000u);
    for (int n : {2, -1, 1000}) {
        EXPECT_FALSE(AppelSlot<bool>(pi, I_CHOISIT_PAGE, n)) << n;
        EXPECT_EQ(AppelSlot<int>(pi, I_PAGE), 1);
    }
    IImagePNT* piCopie = AppelSlot<IImagePNT*>(pi, I_COPIE);
    ASSERT_NE(piCopie, nullptr);
    EXPECT_EQ(AppelSlot<int>(piCopie, I_NB_PAGE), 2);
    EXPECT_EQ(AppelSlot<int>(piCopie, I_PAGE), 1);
    EXPECT_TRUE(AppelSlot<bool>(piCopie, I_CHOISIT_PAGE, 0));
    EXPECT_EQ(Taille(piCopie), std::make_pair(20, 10));
    EXPECT_EQ(Taille(pi), std::make_pair(30, 15));
    Libere(piCopie);
    Libere(pi);

    pi = Charge("plein.png");
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(AppelSlot<int>(pi, I_NB_PAGE), 1);
    EXPECT_TRUE(AppelSlot<bool>(pi, I_CHOISIT_PAGE, 0));
    EXPECT_FALSE(AppelSlot<bool>(pi, I_CHOISIT_PAGE, 1));
    EXPECT_EQ(AppelSlot<IImage*>(pi, I_NATIF), nullptr);
    EXPECT_EQ(AppelSlot<IListeFramesPNT*>(pi, I_FRAMES), nullptr);
    EXPECT_EQ(AppelSlot<IAnimationPNT*>(pi, I_ANIMATION), nullptr);
    EXPECT_EQ(AppelSlot<ISourceAnimationPNT*>(pi, I_SOURCE), nullptr);
    Libere(pi);
    IImagePNT* piVide = AppelSlot<IImagePNT*>(m_piMain, 3);
    EXPECT_EQ(AppelSlot<int>(piVide, I_NB_PAGE), 0);
    EXPECT_FALSE(AppelSlot<bool>(piVide, I_CHOISIT_PAGE, 0));
    EXPECT_FALSE(AppelSlot<bool>(piVide, I_CHOISIT_FRAME, -1));
    EXPECT_EQ(AppelSlot<IImagePNT*>(piVide, I_COPIE), nullptr);
    Libere(piVide);
}

// A callback that counts the frames and holds a reference of its owner (a
// counter standing for a control) until the list releases it.
class CRappelEssai final : public IRappelAnimationPNT {
public:
    CRappelEssai(std::atomic<int>& nRefProprietaire, std::atomic<int>& nAppels)
        : m_nRefProprietaire(nRefProprietaire), m_nAppels(nAppels) {
        ++m_nRefProprietaire;
    }
    void OnNouvelleImage() override { ++m_nAppels; }
    uint32_t Release() override {
        --m_nRefProprietaire;
        delete this;
        return 0;
    }

private:
    ~CRappelEssai() = default;
    std::atomic<int>& m_nRefProprietaire;
    std::atomic<int>& m_nAppels;
};

// A GIF of three frames animates on the GUI thread's timers: started, its
// pixels become the next frames and every listed callback is called; stopped,
// it stays on its frame. Callbacks hold their owner until removed or until
// the picture goes; the list takes its lock again from the same thread.
TEST_F(ImagesMultiples, AnimationGIF) {
    IImagePNT* pi = Charge("anim.gif");
    ASSERT_NE(pi, nullptr);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, I_FORMAT), L"GIF");
    IInfoAnimationPNT* piInfo = AppelSlot<IInfoAnimationPNT*>(pi, I_INFO_ANIM);
    ASSERT_NE(piInfo, nullptr);
    EXPECT_EQ(AppelSlot<int>(piInfo, 0), 1);
    EXPECT_EQ(AppelSlot<int>(piInfo, 1), 3);
    Libere(piInfo, 2);
    IImage* piNatif = AppelSlot<IImage*>(pi, I_NATIF);
    ASSERT_NE(piNatif, nullptr);
    EXPECT_EQ(AppelSlot<int>(piNatif, N_FORMAT), 5);
    EXPECT_EQ(AppelSlot<int>(piNatif, N_NB_FRAME), 3);

    std::atomic<int> nRef{0}, nAppels{0}, nAppelsRetire{0};
    ISourceAnimationPNT* piSource = AppelSlot<ISourceAnimationPNT*>(pi, I_SOURCE);
    ASSERT_NE(piSource, nullptr);
    auto* piRappel = new CRappelEssai(nRef, nAppels);
    auto* piRetire = new CRappelEssai(nRef, nAppelsRetire);
    AppelSlot<void>(piSource, 0);
    AppelSlot<void>(piSource, 0);  // taken again by the same thread
    EXPECT_TRUE(AppelSlot<bool>(piSource, 2, static_cast<IRappelAnimationPNT*>(piRappel)));
    EXPECT_TRUE(AppelSlot<bool>(piSource, 2, static_cast<IRappelAnimationPNT*>(piRetire)));
    AppelSlot<void>(piSource, 1);
    AppelSlot<void>(piSource, 1);
    EXPECT_EQ(AppelSlot<int>(piSource, 4), 2);
    EXPECT_EQ(nRef, 2);
    EXPECT_FALSE(AppelSlot<bool>(piSource, 2, static_cast<IRappelAnimationPNT*>(nullptr)));
    EXPECT_TRUE(AppelSlot<bool>(piSource, 3, static_cast<IRappelAnimationPNT*>(piRetire)));
    EXPECT_EQ(nRef, 1);
    EXPECT_FALSE(AppelSlot<bool>(piSource, 3, static_cast<IRappelAnimationPNT*>(piRetire)));

    IAnimationPNT* piAnim = AppelSlot<IAnimationPNT*>(pi, I_ANIMATION);
    ASSERT_NE(piAnim, nullptr);
    EXPECT_FALSE(AppelSlot<bool>(piAnim, 1));
    const uint32_t crDebut = AppelSlot<uint32_t>(pi, I_COULEUR);
    EXPECT_EQ(crDebut, 0x0000FFu);
    ASSERT_TRUE(AppelSlot<bool>(piAnim, 3));
    EXPECT_TRUE(AppelSlot<bool>(piAnim, 1));
    std::vector<uint32_t> acrVues;
    QElapsedTimer clMontre;
    clMontre.start();
    while (nAppels < 4 && clMontre.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const uint32_t cr = AppelSlot<uint32_t>(pi, I_COULEUR);
        if (acrVues.empty() || acrVues.back() != cr) acrVues.push_back(cr);
    }
    EXPECT_GE(nAppels, 4);
    EXPECT_EQ(nAppelsRetire, 0);
    // Red, green, blue, red again: the frames in turn.
    ASSERT_GE(acrVues.size(), 3u);
    EXPECT_EQ(acrVues[1], 0x00FF00u);
    EXPECT_EQ(acrVues[2], 0xFF0000u);
    AppelSlot<void>(piAnim, 2);
    EXPECT_FALSE(AppelSlot<bool>(piAnim, 1));
    const int nArrete = nAppels;
    const uint32_t crArrete = AppelSlot<uint32_t>(pi, I_COULEUR);
    clMontre.restart();
    while (clMontre.elapsed() < 150) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(nAppels, nArrete);
    EXPECT_EQ(AppelSlot<uint32_t>(pi, I_COULEUR), crArrete);
    Libere(piAnim, 0);
    // The picture going releases the callbacks still listed.
    Libere(pi);
    EXPECT_EQ(nRef, 0);
}

// Corrupt, truncated and oversized multi-image bytes load nothing or what
// decodes, never crash; a GIF whose screen is larger than the limit is refused.
TEST_F(ImagesMultiples, OctetsAbimes) {
    for (const char* psz : {"icones.ico", "profondeurs.ico", "pages.tif", "anim.gif"}) {
        const std::vector<uint8_t> aby = Lit(s_dossier / psz);
        for (size_t n : {size_t(1), size_t(7), size_t(22), aby.size() / 2, aby.size() - 1}) {
            std::vector<uint8_t> tronque(aby.begin(), aby.begin() + std::ptrdiff_t(n));
            IImagePNT* pi = ChargeOctets(tronque);
            if (!pi) continue;
            const auto [w, h] = Taille(pi);
            EXPECT_TRUE(kvpnt::bTailleAcceptable(w, h)) << psz << " " << n;
            if (IListeFramesPNT* piListe = AppelSlot<IListeFramesPNT*>(pi, I_FRAMES)) Libere(piListe, 0);
            Libere(pi);
        }
        // Bytes flipped through the whole file.
        std::vector<uint8_t> abime = aby;
        for (size_t i = 6; i < abime.size(); i += 7) abime[i] ^= 0x5A;
        if (IImagePNT* pi = ChargeOctets(abime)) Libere(pi);
    }
    std::vector<uint8_t> gif = Lit(s_dossier / "anim.gif");
    gif[6] = gif[8] = 0x20;
    gif[7] = gif[9] = 0x4E;  // 20000 x 20000
    EXPECT_EQ(ChargeOctets(gif), nullptr);
    // An icon directory that announces 65535 entries but holds a few.
    std::vector<uint8_t> ico = Lit(s_dossier / "icones.ico");
    ico[4] = ico[5] = 0xFF;
    if (IImagePNT* pi = ChargeOctets(ico)) Libere(pi);
}

// The picture's other answers: alpha layer, covering an interior, state
// counts from the style its native image takes, the format to save in.
TEST_F(ImagesMultiples, AlphaCouvertureEtatsFormat) {
    struct STCas {
        const char* nom;
        bool bAlpha;
        const wchar_t* pszSauve;
    };
    for (const STCas& c : {STCas{"alpha.png", true, L"PNG"}, STCas{"plein.png", false, L"PNG"},
                           STCas{"photo.jpg", false, L"JPEG"}, STCas{"anim.gif", false, L"GIF"},
                           STCas{"pages.tif", false, L"PNG"}, STCas{"icones.ico", true, L"PNG"}}) {
        SCOPED_TRACE(c.nom);
        IImagePNT* pi = Charge(c.nom);
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(AppelSlot<bool>(pi, I_ALPHA), c.bAlpha);
        EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, I_FORMAT_SAUVE), c.pszSauve);
        Libere(pi);
    }
    IImagePNT* pi = Charge("plein.png");  // 40 x 20
    ASSERT_NE(pi, nullptr);
    EXPECT_TRUE(AppelSlot<bool>(pi, I_COUVRE, 40, 20));
    EXPECT_TRUE(AppelSlot<bool>(pi, I_COUVRE, 10, 5));
    EXPECT_FALSE(AppelSlot<bool>(pi, I_COUVRE, 41, 20));
    EXPECT_FALSE(AppelSlot<bool>(pi, I_COUVRE, 40, 21));
    int x = 0, y = 0;
    EXPECT_FALSE(AppelSlot<bool>(pi, I_ETATS, &x, &y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(1, 1));
    Libere(pi);
    IImagePNT* piVide = AppelSlot<IImagePNT*>(m_piMain, 3);
    EXPECT_FALSE(AppelSlot<bool>(piVide, I_COUVRE, 0, 0));
    EXPECT_STREQ(AppelSlot<const wchar_t*>(piVide, I_FORMAT_SAUVE), L"");
    Libere(piVide);

    pi = Charge("anim.gif");
    ASSERT_NE(pi, nullptr);
    IImage* piNatif = AppelSlot<IImage*>(pi, I_NATIF);
    ASSERT_NE(piNatif, nullptr);
    CStyleImageLocal clStyle;
    clStyle.SetNbImageEtat(3, 2);
    AppelSlot<void>(piNatif, N_STYLE, static_cast<const CStyleImage*>(&clStyle));
    EXPECT_TRUE(AppelSlot<bool>(pi, I_ETATS, &x, &y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(3, 2));
    // The native image's copy is a picture of its own, released through it.
    IImage* piCopie = AppelSlot<IImage*>(piNatif, N_COPIE);
    ASSERT_NE(piCopie, nullptr);
    EXPECT_NE(piCopie, piNatif);
    EXPECT_EQ(AppelSlot<int>(piCopie, N_NB_FRAME), 3);
    Libere(piCopie, N_RELEASE);
    AppelSlot<void>(piNatif, N_STYLE, static_cast<const CStyleImage*>(nullptr));
    EXPECT_FALSE(AppelSlot<bool>(pi, I_ETATS, &x, &y));
    Libere(pi);
}

// Encoding into a binary value in the format to save in or the one named;
// writing into a memo item through the database context.
class CContexteMemo final : public INQContextExtended {
public:
    uint32_t vdwRelease() override { return 1; }
    void vLibereTexte(wchar_t* psz) override { delete[] psz; }
    int vnGetLastErrorCode() override { return 0; }
    uint32_t vdwAddRef() override { return 1; }
    CXError* vpclGetLastError() override { return nullptr; }
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return nullptr; }
    bool vbOuvreConnexion(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int,
                          const wchar_t*, uint32_t, uint32_t) override {
        return false;
    }
    bool vbLitMemo(const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*) override { return false; }
    bool vbEcritMemo(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pData,
                     uint32_t nTaille) override {
        if (bRefuse) return false;
        sFichier = pszFichier;
        sRubrique = pszRubrique;
        const auto* p = static_cast<const uint8_t*>(pData);
        aby.assign(p, p + nTaille);
        return true;
    }
    bool bRefuse = false;
    std::wstring sFichier, sRubrique;
    std::vector<uint8_t> aby;
};

TEST_F(ImagesMultiples, SauveOctetsEtMemo) {
    IImagePNT* pi = Charge("photo.jpg");
    ASSERT_NE(pi, nullptr);
    CKLBIN clOctets;
    ASSERT_TRUE(AppelSlot<bool>(pi, I_SAUVE_OCTETS, &clOctets, static_cast<const wchar_t*>(nullptr)));
    ASSERT_GT(clOctets.nGetSize(), 3);
    EXPECT_EQ(static_cast<const uint8_t*>(clOctets.pGetData())[0], 0xFF);  // JPEG
    ASSERT_TRUE(AppelSlot<bool>(pi, I_SAUVE_OCTETS, &clOctets, L"png"));
    EXPECT_EQ(static_cast<const uint8_t*>(clOctets.pGetData())[1], 'P');
    EXPECT_FALSE(AppelSlot<bool>(pi, I_SAUVE_OCTETS, &clOctets, L"xyz"));
    EXPECT_FALSE(AppelSlot<bool>(pi, I_SAUVE_OCTETS, static_cast<CKLBIN*>(nullptr), L"png"));

    CContexteMemo clContexte;
    ASSERT_TRUE(AppelSlot<bool>(pi, I_SAUVE_MEMO, static_cast<INQContextExtended*>(&clContexte), L"CLIENT", L"PHOTO"));
    EXPECT_EQ(clContexte.sFichier, L"CLIENT");
    EXPECT_EQ(clContexte.sRubrique, L"PHOTO");
    const QImage clRelue = QImage::fromData(clContexte.aby.data(), int(clContexte.aby.size()), "PNG");
    EXPECT_EQ(clRelue.size(), QSize(4, 4));
    clContexte.bRefuse = true;
    EXPECT_FALSE(AppelSlot<bool>(pi, I_SAUVE_MEMO, static_cast<INQContextExtended*>(&clContexte), L"CLIENT", L"PHOTO"));
    EXPECT_FALSE(AppelSlot<bool>(pi, I_SAUVE_MEMO, static_cast<INQContextExtended*>(nullptr), L"CLIENT", L"PHOTO"));
    Libere(pi);
    IImagePNT* piVide = AppelSlot<IImagePNT*>(m_piMain, 3);
    clContexte.bRefuse = false;
    EXPECT_FALSE(AppelSlot<bool>(piVide, I_SAUVE_MEMO, static_cast<INQContextExtended*>(&clContexte), L"C", L"P"));
    Libere(piVide);
}

// Load flag 2 decodes a larger picture reduced to fit the size given
// (proportions kept, never enlarged), each icon size and page too; flag 1
// decodes the caller's bytes where they lie. The DPI factor scales vector
// pictures, -1 being the screen's.
TEST_F(ImagesMultiples, OptionsDeChargement) {
    const std::vector<uint8_t> png = Lit(s_dossier / "plein.png");  // 40 x 20
    struct STCas {
        int nFlags, nLargeur, nHauteur;
        std::pair<int, int> attendu;
    };
    for (const STCas& c : {STCas{2, 10, 10, {10, 5}}, STCas{2, 100, 100, {40, 20}}, STCas{0, 10, 10, {40, 20}},
                           STCas{1, 10, 10, {40, 20}}, STCas{3, 20, 4, {8, 4}}, STCas{2, 0, 0, {40, 20}}}) {
        IImagePNT* pi = AppelSlot<IImagePNT*>(m_piMain, 3);
        AppelSlot<void>(pi, I_OPTIONS, c.nFlags, c.nLargeur, c.nHauteur, 1.0);
        ASSERT_TRUE(AppelSlot<bool>(pi, I_CHARGE_OCTETS, static_cast<const void*>(png.data()), int(png.size()), 2, 0));
        EXPECT_EQ(Taille(pi), c.attendu) << c.nFlags << " " << c.nLargeur << "x" << c.nHauteur;
        Libere(pi);
    }
    IImagePNT* pi = AppelSlot<IImagePNT*>(m_piMain, 3);
    AppelSlot<void>(pi, I_OPTIONS, 2, 24, 24, 1.0);
    const std::wstring sIco = (s_dossier / "icones.ico").wstring();
    ASSERT_TRUE(AppelSlot<bool>(pi, I_CHARGE_FICHIER, sIco.c_str(), 2, static_cast<CXError*>(nullptr)));
    IListeFramesPNT* piListe = AppelSlot<IListeFramesPNT*>(pi, I_FRAMES);
    ASSERT_NE(piListe, nullptr);
    AppelSlot<bool>(piListe, 2, 2);
    int w = 0, h = 0;
    AppelSlot<void>(piListe, 3, &w, &h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(24, 24));
    Libere(piListe, 0);
    Libere(pi);

    const char szSVG[] = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='6'><rect width='10' "
                         "height='6' fill='red'/></svg>";
    for (double d : {2.0, -1.0, 0.0}) {
        pi = AppelSlot<IImagePNT*>(m_piMain, 3);
        AppelSlot<void>(pi, I_OPTIONS, 0, 0, 0, d);
        ASSERT_TRUE(AppelSlot<bool>(pi, I_CHARGE_OCTETS, static_cast<const void*>(szSVG), int(sizeof szSVG - 1), 3, 0));
        // The offscreen screen has 96 dpi: -1 and 0 draw at the own size.
        EXPECT_EQ(Taille(pi), d == 2.0 ? std::make_pair(20, 12) : std::make_pair(10, 6)) << d;
        Libere(pi);
    }
    pi = AppelSlot<IImagePNT*>(m_piMain, 3);
    AppelSlot<void>(pi, I_OPTIONS, 0, 0, 0, 5000.0);
    EXPECT_FALSE(AppelSlot<bool>(pi, I_CHARGE_OCTETS, static_cast<const void*>(szSVG), int(sizeof szSVG - 1), 3, 0));
    Libere(pi);
}

// The resize effect (kind 9): a smooth copy at the size asked; none past
// the limits or for an empty picture.
TEST_F(ImagesMultiples, EffetRedimensionne) {
    IImagePNT* pi = Charge("plein.png");
    ASSERT_NE(pi, nullptr);
    IEffetImagePNT* piEffet = AppelSlot<IEffetImagePNT*>(pi, I_EFFET, static_cast<void*>(nullptr), 9,
                                                         static_cast<void*>(nullptr));
    ASSERT_NE(piEffet, nullptr);
    IImagePNT* piReduite = AppelSlot<IImagePNT*>(piEffet, 4, 10, 5);
    ASSERT_NE(piReduite, nullptr);
    EXPECT_EQ(Taille(piReduite), std::make_pair(10, 5));
    EXPECT_EQ(AppelSlot<uint32_t>(piReduite, I_COULEUR), 0x1E140Au);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(piReduite, I_FORMAT), L"PNG");
    Libere(piReduite);
    EXPECT_EQ(AppelSlot<IImagePNT*>(piEffet, 4, 16385, 5), nullptr);
    EXPECT_EQ(AppelSlot<IImagePNT*>(piEffet, 4, 0, 5), nullptr);
    Libere(piEffet, 1);
    Libere(pi);
    IImagePNT* piVide = AppelSlot<IImagePNT*>(m_piMain, 3);
    piEffet = AppelSlot<IEffetImagePNT*>(piVide, I_EFFET, static_cast<void*>(nullptr), 9, static_cast<void*>(nullptr));
    ASSERT_NE(piEffet, nullptr);
    EXPECT_EQ(AppelSlot<IImagePNT*>(piEffet, 4, 10, 5), nullptr);
    Libere(piEffet, 1);
    Libere(piVide);
}

// A module's "BIN" resource of several images keeps them.
TEST_F(ImagesMultiples, RessourceIconeGardeSesTailles) {
    const std::vector<uint8_t> ico = Lit(s_dossier / "icones.ico");
    const STRessourceEmbarquee tab[] = {{nTYPE_RESSOURCE_BIN, L"77", ico.data(), int32_t(ico.size())}};
    _stMyModuleInfo st{};
    st.pstRessource = tab;
    st.nNbRessource = 1;
    IImagePNT* pi = AppelSlot<IImagePNT*>(m_piMain, 3);
    ASSERT_TRUE(AppelSlot<bool>(pi, I_RESSOURCE, static_cast<void*>(&st), static_cast<void*>(nullptr), 77, L"BIN",
                                static_cast<void*>(nullptr)));
    IImage* piNatif = AppelSlot<IImage*>(pi, I_NATIF);
    ASSERT_NE(piNatif, nullptr);
    EXPECT_EQ(AppelSlot<int>(piNatif, N_NB_FRAME), 3);
    Libere(pi);
}

// Memory painters: the surface's scale is set and kept by the painter, its
// native device is the painter's image; one surface is copied into another
// with the record (12, 0, 255), replacing the pixels, stretched when the
// rectangles differ; bad arguments are refused; the surface image saves to
// a file that PIL reads back.
TEST_F(ImagesMultiples, SurfacesDePeintresMemoire) {
    IPeintre* piSource = AppelSlot<IPeintre*>(m_piMain, 2, 4, 4, 3, 0u);
    IPeintre* piCible = AppelSlot<IPeintre*>(m_piMain, 2, 8, 8, 3, 0u);
    ASSERT_NE(piSource, nullptr);
    ASSERT_NE(piCible, nullptr);
    ISurfacePNT* piSurface = AppelSlot<ISurfacePNT*>(piSource, 22);
    ASSERT_NE(piSurface, nullptr);
    EXPECT_EQ(AppelSlot<double>(piSurface, 0), 1.0);
    AppelSlot<void>(piSurface, 4, 2.0);
    AppelSlot<void>(piSurface, 4, 0.0);
    AppelSlot<void>(piSurface, 4, -3.0);
    EXPECT_EQ(AppelSlot<double>(piSurface, 0), 2.0);
    ISurfacePNT* piAutre = AppelSlot<ISurfacePNT*>(piSource, 22);
    EXPECT_EQ(AppelSlot<double>(piAutre, 0), 2.0);
    Libere(piAutre, 1);
    QImage* pImageSource = KVPNT_pGetImage(piSource);
    ASSERT_NE(pImageSource, nullptr);
    EXPECT_EQ(AppelSlot<void*>(piSurface, 2), static_cast<void*>(pImageSource));
    pImageSource->fill(QColor(255, 0, 0));
    pImageSource->setPixelColor(0, 0, QColor(0, 0, 255, 128));

    QImage* pImageCible = KVPNT_pGetImage(piCible);
    pImageCible->fill(QColor(0, 255, 0));
    const int32_t anRecord[3] = {12, 0, 255};
    // References travel as pointers.
    const CRectangle2D r00_22(0, 0, 2, 2), r44_88(4, 4, 8, 8), r00_11(0, 0, 1, 1), r11_33(1, 1, 3, 3);
    EXPECT_EQ(AppelSlot<int>(piCible, 43, piSurface, &r00_22, &r44_88,
                             static_cast<const void*>(anRecord), 0, 255),
              PNT_OK);
    AppelSlot<int>(piCible, 53);
    // Stretched two to one; the half-transparent pixel replaces the green.
    EXPECT_EQ(kvpnttest::nCompte(*pImageCible, QRect(0, 0, 8, 8), 0xFF00FF00u), 64 - 16);
    EXPECT_LT(qAlpha(pImageCible->pixel(4, 4)), 255);
    EXPECT_EQ(kvpnttest::nPixel(*pImageCible, 7, 7), 0xFFFF0000u);

    const int32_t anCourt[1] = {4};
    const int32_t anMode[2] = {8, 7};
    EXPECT_EQ(AppelSlot<int>(piCible, 43, piSurface, &r00_22, &r00_22,
                             static_cast<const void*>(anCourt), 0, 255),
              PNT_ERREUR);
    EXPECT_EQ(AppelSlot<int>(piCible, 43, piSurface, &r00_22, &r00_22,
                             static_cast<const void*>(anMode), 0, 255),
              PNT_ERREUR);
    EXPECT_EQ(AppelSlot<int>(piCible, 43, piSurface, &r00_22, &r00_22,
                             static_cast<const void*>(nullptr), 0, 256),
              PNT_ERREUR);
    EXPECT_EQ(AppelSlot<int>(piCible, 43, static_cast<ISurfacePNT*>(nullptr), &r00_22,
                             &r00_22, static_cast<const void*>(nullptr), 0, 255),
              PNT_ERREUR);
    // Mode 1 draws over: the half-transparent pixel blends with what is there.
    const int32_t anDessus[3] = {12, 1, 0};
    pImageCible->fill(QColor(0, 255, 0));
    EXPECT_EQ(AppelSlot<int>(piCible, 43, piSurface, &r00_11, &r00_11,
                             static_cast<const void*>(anDessus), 0, 255),
              PNT_OK);
    AppelSlot<int>(piCible, 53);
    EXPECT_EQ(qAlpha(pImageCible->pixel(0, 0)), 255);
    EXPECT_GT(qBlue(pImageCible->pixel(0, 0)), 100);
    EXPECT_GT(qGreen(pImageCible->pixel(0, 0)), 100);

    // The surface image saved as PNG, read back by PIL.
    ISurfacePNT* piSurfaceCible = AppelSlot<ISurfacePNT*>(piCible, 22);
    IImagePNT* piImage = AppelSlot<IImagePNT*>(piSurfaceCible, 3);
    ASSERT_NE(piImage, nullptr);
    const std::filesystem::path chemin = s_dossier / "surface.png";
    ASSERT_TRUE(AppelSlot<bool>(piImage, I_SAUVE_FICHIER, chemin.wstring().c_str(), static_cast<CXError*>(nullptr)));
    const std::string sCommande = "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + chemin.string() +
                                  "').convert('RGBA'); print(im.size, im.getpixel((7, 7)))\"";
    FILE* f = popen(sCommande.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char sz[128] = {};
    const size_t n = fread(sz, 1, sizeof sz - 1, f);
    pclose(f);
    EXPECT_EQ(std::string(sz, n), "(8, 8) (0, 255, 0, 255)\n");
    Libere(piImage);
    Libere(piSurfaceCible, 1);
    Libere(piSurface, 1);
    AppelSlot<uint32_t>(piSource, 1);
    AppelSlot<uint32_t>(piCible, 1);

    // The recording back end notes the copy and its mode.
    KVPNT_SetRendu(kvpnt::RENDU_ENREGISTREMENT);
    IPeintre* piEnr = AppelSlot<IPeintre*>(m_piMain, 2, 8, 8, 3, 0u);
    ISurfacePNT* piSurfaceEnr = AppelSlot<ISurfacePNT*>(piEnr, 22);
    EXPECT_EQ(AppelSlot<int>(piEnr, 43, piSurfaceEnr, &r00_22, &r11_33,
                             static_cast<const void*>(anRecord), 0, 255),
              PNT_OK);
    EXPECT_EQ(std::string(KVPNT_pszGetJournal(piEnr)), "CopieSurface 0,0,2,2 1,1,2,2 255 mode 0\n");
    Libere(piSurfaceEnr, 1);
    AppelSlot<uint32_t>(piEnr, 1);
}

}  // namespace
