// Pictures transformed with python3's PIL (turns by any angle, scales,
// Gaussian noise, blur, mild perspective, blots within the error-correction
// capacity): our decoder never gives a text other than the encoded one, and
// its success rate is printed beside zbarimg's and ZXingReader's on the
// same files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "barcodes/qrlecture/tests/QREssai.h"
#include "base/errors/XError.h"
#include "base/testing/PeerTool.h"
#include "base/values/KLMemoImage.h"

using namespace qressai;

namespace {

// Takes the folder as argument, has qrencode make four base symbols, and prints one line per
// transformed picture: path, kind and text, separated by tabs. resout solves the eight equations
// of a perspective by elimination with pivoting. PIL maps output points back to source points,
// which is why dst comes first in the zip. bruit subtracts 128 because the noise is centred there,
// so the mean brightness stays put. The fixed seed repeats the same perspective corners on each
// run. Blots go only on the H and Q symbols.
const char* const PROGRAMME_TRANSFORMATIONS = R"PY(
import random, subprocess, sys, warnings
warnings.simplefilter("ignore")
from PIL import Image, ImageChops, ImageDraw, ImageFilter

dossier = sys.argv[1]
random.seed(37)

def resout(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c:
                f = m[r][c] / m[c][c]
                for k in range(c, n + 1):
                    m[r][k] -= f * m[c][k]
    return [m[i][n] / m[i][i] for i in range(n)]

def perspective(im, d):
    w, h = im.size
    src = [(0, 0), (w, 0), (w, h), (0, h)]
    dst = [(d * w * random.random(), d * h * random.random()), (w - d * w * random.random(), d * h * random.random()),
           (w - d * w * random.random(), h - d * h * random.random()), (d * w * random.random(), h - d * h * random.random())]
    a, b = [], []
    for (x, y), (u, v) in zip(dst, src):
        a.append([x, y, 1, 0, 0, 0, -u * x, -u * y]); b.append(u)
        a.append([0, 0, 0, x, y, 1, -v * x, -v * y]); b.append(v)
    return im.transform((w, h), Image.PERSPECTIVE, resout(a, b), Image.BICUBIC, fillcolor=255)

def bruit(im, sigma):
    n = Image.effect_noise(im.size, sigma)
    return ImageChops.add(im, n, 1.0, -128)

bases = []
for i, (v, l) in enumerate([(2, 'M'), (5, 'H'), (10, 'Q'), (4, 'L')]):
    texte = 'transformed %d %s %s' % (v, l, 'x' * (v * 4))
    f = '%s/base%d.png' % (dossier, i)
    subprocess.check_call(['qrencode', '-l', l, '-v', str(v), '-s', '4', '-m', '4', '-o', f, texte])
    bases.append((Image.open(f).convert('L'), texte, v, l))

k = 0
def sortie(im, texte, quoi):
    global k
    f = '%s/t%03d.png' % (dossier, k)
    k += 1
    im.save(f)
    print('%s\t%s\t%s' % (f, quoi, texte))

for im, texte, v, l in bases:
    for a in (7, 23, 45, 60, 135, 200, 315):
        sortie(im.rotate(a, Image.BICUBIC, expand=True, fillcolor=255), texte, 'rotation')
    for s in (0.5, 0.75, 1.5, 2.5, 4.0):
        sortie(im.resize((int(im.width * s), int(im.height * s)), Image.BILINEAR), texte, 'echelle')
    for sigma in (10, 25, 40):
        sortie(bruit(im, sigma), texte, 'bruit')
    for r in (0.8, 1.5, 2.5):
        sortie(im.filter(ImageFilter.GaussianBlur(r)), texte, 'flou')
    for d in (0.03, 0.06, 0.1):
        sortie(perspective(im, d), texte, 'perspective')
    if l in ('H', 'Q'):
        n = 17 + 4 * v
        for taille, couleur in ((3, 0), (4, 255)):
            t = im.copy()
            dessin = ImageDraw.Draw(t)
            c = (4 + n // 2) * 4
            dessin.rectangle([c, c, c + taille * 4 - 1, c + taille * 4 - 1], fill=couleur)
            sortie(t, texte, 'tache')
    sortie(bruit(im.rotate(33, Image.BICUBIC, expand=True, fillcolor=255).filter(ImageFilter.GaussianBlur(1)), 20), texte, 'melange')
)PY";

// Counts for one kind of transformation, or for all of them: pictures tried, and those each reader
// gave back with exactly the encoded text.
struct SResultat {
    int n = 0, nOurs = 0, nZbar = 0, nZXing = 0;
};

class QRTransformees : public CFixtureQR {};

}  // namespace

// The Python program makes all pictures first; its output then serves as the work list. A miss by
// our decoder only lowers the rate, while a wrong text fails the test at once for that picture.
TEST_F(QRTransformees, TauxDeReussite) {
    std::string s;
    if (!bPeerCommande("command -v qrencode >/dev/null", s)) GTEST_SKIP() << "qrencode is not available";
    char szModele[] = "/tmp/kvqrtXXXXXX";
    const char* pszDossier = mkdtemp(szModele);
    ASSERT_NE(pszDossier, nullptr);
    const std::string sDossier = pszDossier;
    std::string sListe;
    ASSERT_TRUE(bPeerPython(PROGRAMME_TRANSFORMATIONS, sDossier, sListe)) << sListe;
    // Both peers are optional: when one is missing its count stays at zero and its column shows
    // 0%.
    const bool bZbar = bPeerCommande("command -v zbarimg >/dev/null", s);
    const bool bZXing = bPeerCommande("command -v ZXingReader >/dev/null", s);
    std::map<std::string, SResultat> resultats;
    SResultat total;
    std::istringstream in(sListe);
    std::string sLigne;
    while (std::getline(in, sLigne)) {
        // Lines without two tabs are skipped. If the first tab is missing, a + 1 wraps round to 0
        // and the second search finds nothing either.
        const size_t a = sLigne.find('\t'), b = sLigne.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        // The text is the whole rest of the line, spaces included, such as "transformed 2 M
        // xxxxxxxx" for version 2 at level M.
        const std::string f = sLigne.substr(0, a), quoi = sLigne.substr(a + 1, b - a - 1), texte = sLigne.substr(b + 1);
        CKLMemoImage memo;
        const std::wstring w(f.begin(), f.end());
        memo.SetNomImage(w.c_str());
        auto* src = new CQRKLMemoImageLuminanceSource(&memo);
        src->AddRef();
        CXErrorModule err;
        // A picture that can't be loaded is not counted as a decoding miss; it ends the test.
        ASSERT_TRUE(src->vbLoad(nullptr, &err)) << f;
        CQRDecoderResult r;
        const EQRCodeEngineError e = CQRCodeReader::s_eDecodeSource(&r, src);
        src->dwRelease();
        // Never a wrong text: a success gives the encoded one.
        if (e == QRERR_OK) EXPECT_EQ(sUTF8(r.clText), texte) << f << " " << quoi;
        // The first use of a kind creates its entry with zero counts. Both pointers stay valid,
        // since a std::map does not move its elements when others are added.
        SResultat* ps[2] = {&resultats[quoi], &total};
        for (SResultat* p : ps) {
            p->n++;
            p->nOurs += e == QRERR_OK && sUTF8(r.clText) == texte;
        }
        std::string sPair;
        // The comparison comes after the command in the && chain, so sPair is only read once this
        // command has succeeded. zbarimg adds a newline to the text, hence the "\n"; ZXingReader
        // with -bytes below adds none.
        if (bZbar && bPeerCommande("zbarimg -q --raw -Sdisable -Sqrcode.enable " + f + " 2>/dev/null", sPair) &&
            sPair == texte + "\n")
            for (SResultat* p : ps) p->nZbar++;
        if (bZXing && bPeerCommande("ZXingReader -format QRCode -bytes " + f + " 2>/dev/null", sPair) && sPair == texte)
            for (SResultat* p : ps) p->nZXing++;
    }
    // Guards against an almost empty work list. The program yields 22 pictures for each of the 4
    // bases plus 2 blots for each of the H and Q ones, 92 in all.
    ASSERT_GT(total.n, 50);
    std::printf("%-12s %5s %7s %7s %7s\n", "set", "n", "ours", "zbar", "zxing");
    // Added only after the loop, so it is never counted as a kind. The map is sorted by name,
    // which puts "total" after "tache" and so on the last row.
    resultats["total"] = total;
    // No division by zero can occur: an entry is created together with its first n++, and the
    // total has just been checked.
    for (const auto& [quoi, r] : resultats)
        std::printf("%-12s %5d %6.0f%% %6.0f%% %6.0f%%\n", quoi.c_str(), r.n, 100.0 * r.nOurs / r.n, 100.0 * r.nZbar / r.n,
                    100.0 * r.nZXing / r.n);
    // A floor that catches a broken stage, not a target.
    EXPECT_GE(total.nOurs * 2, total.n);
    // The floor above is an EXPECT, which does not leave the function, so the folder is removed
    // even when the rate is too low.
    bPeerCommande("rm -rf '" + sDossier + "'", s);
}
