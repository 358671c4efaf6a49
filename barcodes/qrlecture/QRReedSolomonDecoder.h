// Reed-Solomon correction of the QR decoder: syndromes, the extended
// Euclidean algorithm for the error locator and evaluator, Chien search and
// Forney's formula. CQRReedSolomonDecoder works over the QR field GF(256);
// CQRReedSolomonGenericGFDecoder over any field of the generic class, with
// its generator base.
#pragma once
#include <vector>

#include "barcodes/qr/QRGF256.h"
#include "barcodes/qr/QRGenericGF.h"
#include "base/strings/KLBIN.h"

class CQRReedSolomonDecoder : public CQRReedSolomon {
public:
    explicit CQRReedSolomonDecoder(int primitive) : CQRReedSolomon(primitive) {}
    // Corrects the block in place (written back even after a failure); true
    // when it was correct or has been corrected into a code word (all
    // syndromes zero). A block longer than 255 codewords fails.
    bool bDecode(CKLBIN* codewords, int ecCount);
    bool __bDecode(std::vector<int>* received, int ecCount);
    bool __bRunEuclideanAlgorithm(CQRGF256Poly** out, CQRGF256Poly* a, CQRGF256Poly* b, int ecCount);
    bool __bFindErrorLocations(std::vector<int>* locations, CQRGF256Poly* locator);
    void __FindErrorMagnitudes(std::vector<int>* values, CQRGF256Poly* evaluator, const std::vector<int>& locations);
};

class CQRReedSolomonGenericGFDecoder : public CQRReedSolomonGenericGF {
public:
    explicit CQRReedSolomonGenericGFDecoder(const CQRGenericGF& field) : CQRReedSolomonGenericGF(field) {}
    bool __bDecode(std::vector<int>* received, int ecCount);
    bool __bRunEuclideanAlgorithm(CQRGenericGFPoly** out, CQRGenericGFPoly* a, CQRGenericGFPoly* b, int ecCount);
    bool __bFindErrorLocations(std::vector<int>* locations, CQRGenericGFPoly* locator);
    void __FindErrorMagnitudes(std::vector<int>* values, CQRGenericGFPoly* evaluator,
                               const std::vector<int>& locations);
};
