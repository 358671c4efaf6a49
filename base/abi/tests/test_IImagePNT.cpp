// The painter's picture interfaces by position: the picture's operations on
// several images, animation, copies, saving and loading after slot 22, the
// native image's after 3, the frame list, the animation, its callback and
// callback list, the resize effect and the surface's drawing scale.
#include <gtest/gtest.h>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::nSlotDe;
using kvabitest::sEcarts;

// Positions alone are compared, across several unrelated interfaces in one table of rows. No
// picture is loaded and no object exists, so the test needs neither a file nor a drawing surface.
// Because callers by position bind to a number and not to a name, reordering declarations in one
// of these headers compiles without complaint and would send a call to a different operation; this
// test is where such a move becomes visible. An operation added to one of the interfaces needs a
// row of its own, with a label that names its interface when the name is shared.
TEST(IImagePNT, EveryOperationAtItsSlot) {
    // The picture's rows run without a gap from 22 to 37. Inserting a virtual between 25 and 26
    // would push the twelve from 26 to 37 up by one. Equal names do not mean equal positions:
    // bSelectionneFrame is 29 on the picture, 8 on the native image and 2 on the frame list.
    // Release is 0 on the frame list and the animation but 1 on the callback, where the
    // notification comes first, so one fixed index cannot release all three. Rows that begin at 3
    // leave the entries in front of them unchecked here.
    EXPECT_EQ(sEcarts({
                  {"nGetProfondeurCouleur", 22, nSlotDe(&IImagePNT::nGetProfondeurCouleur)},
                  {"bGetEtats", 23, nSlotDe(&IImagePNT::bGetEtats)},
                  {"bCoucheAlpha", 24, nSlotDe(&IImagePNT::bCoucheAlpha)},
                  {"bCouvre", 25, nSlotDe(&IImagePNT::bCouvre)},
                  {"nGetNbPage", 26, nSlotDe(&IImagePNT::nGetNbPage)},
                  {"nGetPageCourante", 27, nSlotDe(&IImagePNT::nGetPageCourante)},
                  {"bSelectionnePage", 28, nSlotDe(&IImagePNT::bSelectionnePage)},
                  {"bSelectionneFrame", 29, nSlotDe(&IImagePNT::bSelectionneFrame)},
                  {"piGetListeFrames", 30, nSlotDe(&IImagePNT::piGetListeFrames)},
                  {"piGetAnimation", 31, nSlotDe(&IImagePNT::piGetAnimation)},
                  {"piGetSourceAnimation", 32, nSlotDe(&IImagePNT::piGetSourceAnimation)},
                  {"piDuplique", 33, nSlotDe(&IImagePNT::piDuplique)},
                  {"pszGetFormatSauvegarde", 34, nSlotDe(&IImagePNT::pszGetFormatSauvegarde)},
                  {"bSauveDansBufferFormat", 35, nSlotDe(&IImagePNT::bSauveDansBufferFormat)},
                  {"bSauveDansMemo", 36, nSlotDe(&IImagePNT::bSauveDansMemo)},
                  {"SetOptionsChargement", 37, nSlotDe(&IImagePNT::SetOptionsChargement)},
                  {"IImage::piGetInfoAnimation", 3, nSlotDe(&IImage::piGetInfoAnimation)},
                  {"IImage::AppliqueStyleImage", 4, nSlotDe(&IImage::AppliqueStyleImage)},
                  {"IImage::bAvecTransparence", 5, nSlotDe(&IImage::bAvecTransparence)},
                  {"IImage::nGetFormat", 6, nSlotDe(&IImage::nGetFormat)},
                  {"IImage::nGetNbFrame", 7, nSlotDe(&IImage::nGetNbFrame)},
                  {"IImage::bSelectionneFrame", 8, nSlotDe(&IImage::bSelectionneFrame)},
                  {"IListeFramesPNT::Release", 0, nSlotDe(&IListeFramesPNT::Release)},
                  {"IListeFramesPNT::nGetNbFrame", 1, nSlotDe(&IListeFramesPNT::nGetNbFrame)},
                  {"IListeFramesPNT::bSelectionneFrame", 2, nSlotDe(&IListeFramesPNT::bSelectionneFrame)},
                  {"IListeFramesPNT::GetTailleFrame", 3, nSlotDe(&IListeFramesPNT::GetTailleFrame)},
                  {"IListeFramesPNT::nGetProfondeurFrame", 4, nSlotDe(&IListeFramesPNT::nGetProfondeurFrame)},
                  {"IAnimationPNT::Release", 0, nSlotDe(&IAnimationPNT::Release)},
                  {"IAnimationPNT::bEnCours", 1, nSlotDe(&IAnimationPNT::bEnCours)},
                  {"IAnimationPNT::Arrete", 2, nSlotDe(&IAnimationPNT::Arrete)},
                  {"IAnimationPNT::bDemarre", 3, nSlotDe(&IAnimationPNT::bDemarre)},
                  {"IRappelAnimationPNT::OnNouvelleImage", 0, nSlotDe(&IRappelAnimationPNT::OnNouvelleImage)},
                  {"IRappelAnimationPNT::Release", 1, nSlotDe(&IRappelAnimationPNT::Release)},
                  {"ISourceAnimationPNT::Verrouille", 0, nSlotDe(&ISourceAnimationPNT::Verrouille)},
                  {"ISourceAnimationPNT::Deverrouille", 1, nSlotDe(&ISourceAnimationPNT::Deverrouille)},
                  {"ISourceAnimationPNT::bAjouteRappel", 2, nSlotDe(&ISourceAnimationPNT::bAjouteRappel)},
                  {"ISourceAnimationPNT::bRetireRappel", 3, nSlotDe(&ISourceAnimationPNT::bRetireRappel)},
                  {"ISourceAnimationPNT::nGetNbRappel", 4, nSlotDe(&ISourceAnimationPNT::nGetNbRappel)},
                  {"IEffetImagePNT::piRotation", 3, nSlotDe(&IEffetImagePNT::piRotation)},
                  {"IEffetImagePNT::piRedimensionne", 4, nSlotDe(&IEffetImagePNT::piRedimensionne)},
                  {"ISurfacePNT::piGetImage", 3, nSlotDe(&ISurfacePNT::piGetImage)},
                  {"ISurfacePNT::SetEchelleDessin", 4, nSlotDe(&ISurfacePNT::SetEchelleDessin)},
                  {"IPeintre::CopieSurface", 43, nSlotDe(&IPeintre::CopieSurface)},
              }),
              "");
}
