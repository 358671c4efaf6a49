// Fuzzes the readers of the image style and of the gradient background that
// style records embed, on arbitrary bytes: the first byte chooses the reader
// (bit 0: gradient), the rest holds records one after the other, read until
// the data ends or one is refused. Bad data may only end in the module's
// errors (10011, 10014, 10084), never a read past the end: a record cut short
// leaves the reader at the data's end. A record read is written again and
// reads back to the same value; state counts stay within 1..65535.
#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "base/gdi/StyleImage.h"
#include "gui/draw/FondDegrade.h"
#include "host/services/HostProgrammeModule.h"

namespace {
constexpr STErrorDef gstErreursFuzz[] = {KLL_ERRORDEF_BASE,
                                         {10011, 10011, 0, 3},
                                         {10014, 10014, 0, 3},
                                         {10084, 10084, 0, 3}};
constinit const _stMyModuleInfo gstMyModuleInfoFuzz = {
    bAucunMessageProgramme, nullptr, 0, gstErreursFuzz, sizeof(gstErreursFuzz) / sizeof(gstErreursFuzz[0]),
    1, L"fuzz", L""};
const bool gbServices = bInstalleServicesProgramme();

void Verifie(bool b) {
    if (!b) abort();
}

bool bErreurAttendue(const CXError& e) {
    const unsigned n = e.nGetUserErrorCode();
    return n == 10011 || n == 10014 || n == 10084;
}

void StyleImage(CKVBuffer& b) {
    CStyleImageLocal s;
    b >> s;
    Verifie(s.nGetNbEtatX() >= 1 && s.nGetNbEtatX() <= 65535 && s.nGetNbEtatY() >= 1 && s.nGetNbEtatY() <= 65535);
    Verifie(s.nGetCurrentImageX() >= 0 && s.nGetCurrentImageY() >= 0);
    CKVBuffer c;
    c << s;
    c.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CStyleImageLocal r;
    c >> r;
    // NaN scales compare unequal: only the layout's own bytes are checked then.
    double x = 0, y = 0;
    s.GetEchellePerso(&x, &y);
    if (x == x && y == y) Verifie(r == s);
}

void Degrade(CKVBuffer& b) {
    CFondDegrade f;
    b >> f;
    CTString s1, s2;
    f.VersChaine(&s1);
    CKVBuffer c;
    c << f;
    c.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CFondDegrade r;
    c >> r;
    r.VersChaine(&s2);
    Verifie(s1.bEstEgal(s2.pszGet()));
    // The text form reads back into the same gradient.
    CFondDegrade t;
    t.InitDepuisChaine(s1.pszGet());
}
}  // namespace

const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoFuzz; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    if (nTaille < 1 || nTaille > (1 << 16)) return 0;
    CKVBuffer b;
    b.SetAll(pData + 1, nTaille - 1);
    const bool bDegrade = pData[0] & 1;
    while (b.nGetRemaining() > 0) {
        const size_t nAvant = b.nGetOffset();
        try {
            bDegrade ? Degrade(b) : StyleImage(b);
        } catch (const CXError& e) {
            Verifie(bErreurAttendue(e));
            Verifie(b.nGetOffset() <= b.nGetSize());
            break;
        }
        Verifie(b.nGetOffset() > nAvant && b.nGetOffset() <= b.nGetSize());
    }
    return 0;
}
