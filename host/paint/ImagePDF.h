// PDF documents as pictures of several pages: each page is rendered through
// poppler-qt5 into an image ARGB32 premultiplied, when it is first shown,
// the pages of a document being selected as the pages of a TIFF are
// (ImagePNT.h). Documents come from outside: the size of every page is
// checked before anything is rendered (16384 px a side, 2^28 px for all the
// pages together, at most NB_FRAMES_MAX pages), a locked or damaged
// document fails, and each page is drawn in a child process under a memory
// bound (ImagePDF.cpp).
#pragma once
#include <cstddef>
#include <vector>

#include <QImage>
#include <QSize>

#include "host/paint/FormatsImage.h"

namespace kvpnt {

// The bytes begin with "%PDF".
bool bEstPDF(const void* pData, size_t nTaille);

// The size each page renders at, in order: 96 dpi times dEchelle (above 0),
// reduced to fit nLargeurMax x nHauteurMax when both are above 0
// (proportions kept, never enlarged). The pages past the limits are left
// out; false with a message when not even the first one fits.
bool bTaillesPagesPDF(const void* pData, size_t nTaille, std::vector<QSize>& aTailles, CErreurImage& clErreur,
                      double dEchelle = 1.0, int nLargeurMax = 0, int nHauteurMax = 0);

// Page nPage (from 0) rendered at that size (one bTaillesPagesPDF gave).
bool bRendPagePDF(const void* pData, size_t nTaille, int nPage, const QSize& clTaille, QImage& clImage,
                  CErreurImage& clErreur);

// Every page rendered, as bTaillesPagesPDF sizes them.
bool bLitPagesPDF(const void* pData, size_t nTaille, std::vector<CFrameImage>& aPages, CErreurImage& clErreur,
                  double dEchelle = 1.0, int nLargeurMax = 0, int nHauteurMax = 0);

}  // namespace kvpnt
