// The interfaces through which an HTML rendering engine draws: its painter
// IZTAPainter, its path IZTAPath and its font IZTAPolice, with the sink
// INotifZTAPainter it may give a painter. The engine holds them by slot:
// never reorder, insert or remove an operation. Colours are 0xAARRGGBB,
// coordinates floats. The adapters on the module's painter are ZTAWebKit.h.
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"

// A declaration is enough here because images only pass through these interfaces as pointers; code
// that calls into one needs its full definition.
class IImagePNT;

// The text metrics record the engine reads, laid out as on Windows with
// this platform's 4-byte wide characters.
struct tagTEXTMETRICW {
    // Eleven 4-byte integers fill offsets 0 to 43, so the first character field starts at 44 with
    // no padding before it.
    int32_t tmHeight;
    int32_t tmAscent;
    int32_t tmDescent;
    int32_t tmInternalLeading;
    int32_t tmExternalLeading;
    int32_t tmAveCharWidth;
    int32_t tmMaxCharWidth;
    int32_t tmWeight;
    int32_t tmOverhang;
    int32_t tmDigitizedRapportX;
    int32_t tmDigitizedRapportY;
    // Four wide characters of 4 bytes take offsets 44 to 59, which puts tmItalic at 60; with the
    // 2-byte characters of Windows it would sit at 52. The five single bytes end at 65 and
    // alignment rounds the record up to 68. Changing the width of a field here moves those that
    // follow it.
    wchar_t tmFirstChar;
    wchar_t tmLastChar;
    wchar_t tmDefaultChar;
    wchar_t tmBreakChar;
    uint8_t tmItalic;
    uint8_t tmUnderlined;
    uint8_t tmStruckOut;
    uint8_t tmPitchAndFamily;
    uint8_t tmCharSet;
};

namespace ZTAWebKit {

// Declared ahead because the font and the painter refer to each other: IZTAPolice takes a painter
// in its measuring calls, and IZTAPainter takes a font in vDrawGlyph.
class IZTAPainter;

// A glyph's box as the engine reads it.
struct STInfoGlyphe {
    // Six 4-byte integers, 24 bytes without padding; the order of the fields is the layout the
    // engine reads.
    int32_t nGauche;
    int32_t nHaut;
    int32_t nDroite;
    int32_t nBas;
    int32_t nAvance;
    int32_t nOrigineY;
};

// Told of each image a painter draws (counted).
class INotifZTAPainter {
public:
    // There is no version operation in this interface, so AddRef is in slot 0 here, where the
    // three others have it in slot 1.
    virtual int32_t AddRef() = 0;
    virtual int32_t Release() = 0;
    virtual void vNotifieImage(IImagePNT* piImage) = 0;

protected:
    // Protected, so code holding the interface cannot delete the object and has to give its
    // reference back through Release.
    virtual ~INotifZTAPainter() = default;
};

// Outline built up by successive calls and then handed whole to the painter's vClipPath or
// vDrawPath. It has no operation that empties it, so a new outline needs another object.
class IZTAPath {
public:
    virtual int vnGetVersion_IZTAPath() = 0;                                                   // 0
    virtual int32_t AddRef() = 0;                                                              // 1
    virtual int32_t Release() = 0;                                                             // 2
    virtual void vAddRect(float x, float y, float w, float h) = 0;                             // 3
    virtual void vAddLineTo(float x, float y) = 0;                                             // 4
    virtual void vMoveTo(float x, float y) = 0;                                                // 5
    virtual void vTranslate(float dx, float dy) = 0;                                           // 6
    virtual bool vIsEmpty() = 0;                                                               // 7
    virtual void vAddEllipse(float x, float y, float w, float h) = 0;                          // 8
    virtual void vAddQuadCurveTo(float cx, float cy, float x, float y) = 0;                    // 9
    virtual void vAddBezierCurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y) = 0;  // 10
    virtual void vAddArcTo(float x1, float y1, float x2, float y2, float r) = 0;               // 11
    virtual void vAddArc(float x, float y, float r, float fDebut, float fFin, bool bAntiHoraire) = 0;  // 12
    virtual void vCloseSubpath() = 0;                                                          // 13
    // The point comes back through the two pointers and there is no return value to report an
    // absent point; vIsEmpty is the separate question to ask first.
    virtual void vGetCurrentPoint(float* px, float* py) = 0;                                   // 14
    // Under the Itanium C++ ABI a virtual destructor takes two slots, one that destroys and one
    // that also frees the memory, hence the two numbers. An operation added after it would
    // therefore start at 17.
    virtual ~IZTAPath() = default;                                                             // 15, 16
};

// Font as the engine sees it: described by vSetLogFont, then measured. The painter comes with each
// measuring call as an argument, so the interface itself ties a font to no particular painter.
class IZTAPolice {
public:
    virtual int vnGetVersion_IZTAPolice() = 0;                                                 // 0
    virtual int32_t AddRef() = 0;                                                              // 1
    virtual int32_t Release() = 0;                                                             // 2
    virtual void vSetLogFont(const tagLOGFONTW& stLogFont) = 0;                                // 3
    virtual void vGetTextMetric(IZTAPainter* piPainter, tagTEXTMETRICW& stMetriques) = 0;      // 4
    virtual bool vbGetGlyphMetric(IZTAPainter* piPainter, uint16_t nGlyphe, STInfoGlyphe* pstInfo) = 0;  // 5
    // The indices have the 16-bit type that vbGetGlyphMetric and vDrawGlyph take, so an array
    // filled here can be passed on without conversion. The caller provides the array.
    virtual bool vbGetTabIndicesGlyph(IZTAPainter* piPainter, const wchar_t* pszTexte, uint16_t* pnIndices,
                                      int nNb) = 0;                                            // 6
    // Text length and entry count are separate arguments. The positions are 32-bit integers, the
    // type vDrawGlyph takes for its own positions.
    virtual bool vbGetTabPlacement(IZTAPainter* piPainter, const wchar_t* pszTexte, int nLongueur, int nNb,
                                   int32_t* pnPositions) = 0;                                  // 7
    virtual ~IZTAPolice() = default;                                                           // 8, 9
};

// Drawing target of the engine. Some operations carry their colours and thickness as arguments, as
// vDrawRect does, while others, such as the four-float vFillRect, have none and depend on what the
// setters left in the painter.
class IZTAPainter {
public:
    virtual int vnGetVersion_IZTAPainter() = 0;                                                // 0
    virtual int32_t AddRef() = 0;                                                              // 1
    virtual int32_t Release() = 0;                                                             // 2
    // Glyph count and text length are two arguments because a run need not have one glyph for each
    // character; the glyph arrays go with nNb and the text with nLongueur. Advances are floats
    // while positions are integers, so the two arrays cannot be exchanged.
    virtual void vDrawGlyph(IZTAPolice* piPolice, const uint16_t* pnGlyphes, const float* pfAvances,
                            const int32_t* pnPositions, int nNb, float x, float y, const wchar_t* pszTexte,
                            int nLongueur) = 0;                                                // 3
    // The alpha byte is the highest: 0x80FF0000 is red at alpha 128 of 255, and a plain 0x00FF0000
    // has alpha 0.
    virtual void vSetFillColor(uint32_t nCouleur) = 0;                                         // 4
    virtual void vSetStrokeColor(uint32_t nCouleur) = 0;                                       // 5
    virtual void vSetStrokeThickness(float f) = 0;                                             // 6
    virtual void vDrawLineForText(float x, float y, float fLargeur, bool bImpression, uint32_t nCouleur,
                                  float fEpaisseur) = 0;                                       // 7
    virtual void vDrawLine(float x1, float y1, float x2, float y2, int nStyle, float fEpaisseur, uint32_t nCouleur,
                           bool bAntiCrenelage) = 0;                                           // 8
    virtual void vDrawRect(float x, float y, float w, float h, int nStyle, uint32_t nCouleurTrait,
                           float fEpaisseur, uint32_t nCouleurFond) = 0;                       // 9
    // The two overloads take their slots in declaration order under the Itanium C++ ABI, so
    // exchanging them would still compile but send the engine's calls to the other one. A class
    // that overrides just one of them hides the other name from callers using the class type.
    virtual void vFillRect(float x, float y, float w, float h) = 0;                            // 10
    virtual void vFillRect(float x, float y, float w, float h, uint32_t nCouleur, int nOperation) = 0;  // 11
    virtual void vDrawImage(IImagePNT* piImage, float sx, float sy, float sw, float sh, float dx, float dy,
                            float dw, float dh, int nOperation) = 0;                           // 12
    // The points are doubles, unlike the float coordinates of the other operations, so a float
    // array has to be converted first.
    virtual void vDrawConvexPolygon(int nNb, const double* pdPoints, bool bAntiCrenelage, int nStyle,
                                    uint32_t nCouleurTrait, float fEpaisseur, uint32_t nCouleurFond) = 0;  // 13
    virtual void vDrawEllipse(float x, float y, float w, float h, int nStyle, uint32_t nCouleurTrait,
                              float fEpaisseur, uint32_t nCouleurFond) = 0;                    // 14
    virtual void vClipPath(IZTAPath* piPath, int nRegle) = 0;                                  // 15
    virtual void vDrawPath(IZTAPath* piPath, int nRegle, float fEpaisseur, int nStyle, uint32_t nCouleurTrait,
                           int nJointure, uint32_t nCouleurFond) = 0;                          // 16
    virtual void vDrawImagePattern(IImagePNT* piImage, float sx, float sy, float sw, float sh, float dx, float dy,
                                   float dw, float dh, float fEchelleX, float fEchelleY, int nOperation) = 0;  // 17
    virtual void* vhGetDC() = 0;                                                               // 18
    // No operation here resets or widens a clip, so a caller that uses vClipPath or vClipRect for
    // part of a drawing brackets it with vSaveState and vRestoreState.
    virtual void vSaveState() = 0;                                                             // 19
    virtual void vRestoreState() = 0;                                                          // 20
    virtual void vClipRect(float x, float y, float w, float h) = 0;                            // 21
    virtual ~IZTAPainter() = default;                                                          // 22, 23
};

}  // namespace ZTAWebKit
