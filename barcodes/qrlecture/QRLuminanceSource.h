// The grey picture the QR decoder reads: one 8-bit luminance value per pixel,
// row after row. CQRKLMemoImageLuminanceSource loads a language picture
// (CKLMemoImage) through the painter's image objects; CQRGreyLuminanceSource
// takes a grey buffer as it is (pictures made in memory, benchmarks, fuzzing).
#pragma once
#include <cstdint>
#include <memory>

#include "base/platform/KVUnknown.h"

class CKLMemoImage;
class CXError;
class IVM;

class CQRLuminanceSource : public CKVUnknown {
public:
    // Computes the grey values; true on success.
    virtual bool vbLoad(IVM* vm, CXError* error) = 0;
    virtual int vnGetWidth() const { return m_nWidth; }
    virtual int vnGetHeight() const { return m_nHeight; }
    // The width grey values of row y; null for a row outside the picture.
    virtual const unsigned char* vpbyGetRow(int y) const;
    // All grey values, null until loaded.
    virtual const unsigned char* vpbyGetMatrix() const { return m_pbyGris.get(); }

protected:
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    std::unique_ptr<unsigned char[]> m_pbyGris;
};

class CQRKLMemoImageLuminanceSource : public CQRLuminanceSource {
public:
    // The picture is not owned; it outlives the source.
    explicit CQRKLMemoImageLuminanceSource(CKLMemoImage* picture) : m_pclImage(picture) {}
    // Loads the picture by its image name, else from its value (through the
    // virtual machine's image loader when vm is given), reads its pixels
    // through a blue-green-red-alpha reader and keeps their grey values,
    // each pixel composited over white by its alpha. False with the
    // painter's error in the error object when the picture cannot be had
    // (the painter refuses pictures above its size limits).
    bool vbLoad(IVM* vm, CXError* error) override;
    // (117 b + 601 g + 306 r + 512) / 1024 of the pixel over white.
    static unsigned char s_byGris(const uint8_t* pbyBGRA);

private:
    CKLMemoImage* m_pclImage;
};

class CQRGreyLuminanceSource : public CQRLuminanceSource {
public:
    // Copies width x height grey values (row-major); an empty or negative
    // size gives an empty picture that fails to load.
    CQRGreyLuminanceSource(const unsigned char* grey, int width, int height);
    bool vbLoad(IVM*, CXError*) override { return m_nWidth > 0 && m_nHeight > 0; }
};
