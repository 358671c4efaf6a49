// Fuzzes the extraction of a window file's preview image
// (CComposanteOBJ::_bGetImageKVW_ModeShell, behind the language's
// ImageObjetKorvan) on arbitrary files: the bytes are written to a file of
// this process and read as a project element file (its header and part
// table, part 0's bitmap information, the packed bitmap part). Bad data may
// only answer "no image" (or a module error), never read past what the file
// holds or allocate by what its bytes claim; an image found is never empty.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/errors/XError.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTampon.h"
#include "base/strings/KLBIN.h"
#include "gui/composante/ComposanteOBJ.h"

namespace {

// The file the inputs go through, one per process.
const std::string& sCheminFuzz() {
    static const std::string s = "/tmp/fuzz_ImageObjetKorvan_" + std::to_string(getpid()) + ".kvw";
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > (1 << 16)) return 0;
    const std::string& sChemin = sCheminFuzz();
    FILE* f = std::fopen(sChemin.c_str(), "wb");
    if (!f) return 0;
    const bool bEcrit = nTaille == 0 || std::fwrite(pbyDonnees, 1, nTaille, f) == nTaille;
    std::fclose(f);
    if (!bEcrit) return 0;
    const std::wstring wChemin(sChemin.begin(), sChemin.end());
    try {
        CKLBIN clImage;
        if (CComposanteOBJ::_bGetImageKVW_ModeShell(wChemin.c_str(), &clImage)) VerifieFuzz(!clImage.bEstVide());
    } catch (const CXError&) {
        // A reader's module error: no image.
    }
    std::remove(sChemin.c_str());
    return 0;
}
