// Fuzzes the image control's value on arbitrary bytes: the first byte
// chooses the kind of value (bits 0-1: a buffer, an 8-bit text, a wide text,
// a binary memo holding the bytes), the display mode's load flag (bit 2),
// the animation (bit 3) and, for texts, whether the content is repeated to
// 4100 characters (bit 4: a text long enough to be taken as bytes); the rest
// is the content. Texts short enough to be names are put under a folder
// that does not exist, so that no real file is ever opened. The sniffed flag
// agrees with the icon answer and the header rules, a buffer shows a picture
// exactly when the painter decodes the same bytes, the value read back holds
// the control's picture, and the table control's conversion answers a
// picture whenever it answers true.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/abi/IImagePNT.h"
#include "fuzz/FuzzTampon.h"
#include "fuzz/gui/FuzzImage.h"
#include "base/values/Any.h"
#include "base/values/KLMemoImage.h"
#include "gui/draw/InfoDessin.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

using kvfuzzimage::bPeintreDisponible;
using kvfuzzimage::CImageFuzz;

bool bDecode(const uint8_t* p, size_t n) {
    IImagePNT* pi = CChampImage::spiChargeImageFromBuffer(p, n, 0);
    if (!pi) return false;
    pi->Release();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16) || !bPeintreDisponible()) return 0;
    const uint8_t nChoix = pbyDonnees[0];
    const uint8_t* p = pbyDonnees + 1;
    const size_t n = nTaille - 1;

    auto* pcl = new CImageFuzz();
    if (pcl->hResInit() >= 0) {
        pcl->Taille(32);
        pcl->SetModeAffichage((nChoix & 4) ? (1 | CChampImage::MODE_FLAG_CHARGEMENT) : 1);
        pcl->_SetAnimation((nChoix & 8) != 0);

        bool bIcone = false;
        const int nFlag = pcl->_nGetFlagChargeImagePNT_Buffer(p, n, &bIcone);
        const int nSorte = CChampImage::snSondeOctets(p, n);
        VerifieFuzz(nFlag == 0 || nFlag == 1);
        VerifieFuzz(bIcone == (nSorte == 1));
        if (nSorte == 1) VerifieFuzz(n >= 6 && p[4] + 256 * p[5] >= 1 && p[4] + 256 * p[5] <= 100);
        if (nSorte == 3) VerifieFuzz(nFlag == 1);
        pcl->_SetAnimation(false);

        CAny clValeur;
        bool bOctets = false;
        switch (nChoix & 3) {
        case 0:
            clValeur.__SetType(ANYTYPE_KLBIN);
            clValeur.SetValue(p, static_cast<TAILLEANY>(n));
            bOctets = true;
            break;
        case 1:
        case 2: {
            std::string s(reinterpret_cast<const char*>(p), n);
            s = s.substr(0, s.find('\0'));
            if ((nChoix & 0x10) && !s.empty())
                while (s.size() < 4100) s += s.substr(0, 4100 - s.size());
            // A name is looked for only under a folder that is not there.
            if (s.size() < 4096) s = s.find("..") != std::string::npos ? std::string() : "/kvfuzz-absent/x" + s;
            if ((nChoix & 3) == 1) {
                clValeur.__SetType(ANYTYPE_KLDSTRA);
                clValeur.SetValueFromANSI(s.c_str());
            } else {
                std::wstring w(s.begin(), s.end());
                for (wchar_t& c : w) c = static_cast<wchar_t>(static_cast<unsigned char>(c));
                clValeur.__SetType(ANYTYPE_KLPSTRW);
                clValeur.SetValueFromUNICODE(w.c_str());
            }
            break;
        }
        default: {
            auto* pclMemo = new CKLMemoImage();
            pclMemo->AddRef();
            if (n > 0) pclMemo->SetBinData(CKLBIN(p, static_cast<int>(n)));
            clValeur.__SetType(ANYTYPE_KLMEMOIMG);
            clValeur.SetValue(pclMemo);
            pclMemo->dwRelease();
            break;
        }
        }
        const bool bPose = pcl->bSetValeur(clValeur, true);
        if (bOctets) {
            VerifieFuzz(bPose);
            VerifieFuzz((pcl->piGetImage() != nullptr) == bDecode(p, n));
            VerifieFuzz(*pcl->pszGetNomImage() == 0);
        }
        CAny clLu;
        pcl->GetValeurMemo(&clLu);
        const CKLMemoImage* pclLu = pclGetMemoImageDeCAny(clLu);
        VerifieFuzz(pclLu && pclLu->piGetImagePnt() == pcl->piGetImage());

        CAny clSortie;
        if (pcl->bConvValeurPourAffectationDansZR(clValeur, 1, &clSortie)) {
            const CKLMemoImage* pclSortie = pclGetMemoImageDeCAny(clSortie);
            VerifieFuzz(pclSortie && pclSortie->piGetImagePnt());
        }
        pcl->SetImageFromInterfacePnt(nullptr);
    }
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
    CInfoDessin::s_DetruitPeintreTemp();
    return 0;
}
