// Fuzzes the replication module's readers of outside data. The first byte
// chooses (its value modulo 3), the rest is the data:
// 0: a serialised error (CXError::bDeserialise), as a replication server
//    sends it; an error that is read writes itself again into bytes that
//    read back into an error writing exactly those bytes;
// 1: an INI text (CManipINI), decoded as the loader decodes a file; every
//    key a section keeps is found again in it by name;
// 2: a replication file (the chunked reader): the header is loaded as the
//    length at 0 announces it, then every (64-bit offset, 32-bit length)
//    pair of the header is read as a block. A block is read only when it lies
//    inside the file; nothing is read beyond the data.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/fuzz/FuzzServices.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/kldstr.h"
#include "replication/baselib/ManipINI.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/files/FichierLectureEcriture.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

std::string Octets(CKVBufferMark& cl) {
    return std::string(reinterpret_cast<const char*>(cl.pbyGetData()), cl.nGetSize());
}

void FuzzErreur(const uint8_t* p, size_t n) {
    CKVBufferMark clSource;
    clSource.SetAll(p, n);
    CXErrorModule clLu;
    const bool bLu = clLu.bDeserialise(clSource);
    Verifie(clSource.nGetOffset() <= clSource.nGetSize());
    if (!bLu) return;
    CKVBufferMark cl1;
    clLu.Serialise(cl1);
    cl1.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CXErrorModule clRelu;
    Verifie(clRelu.bDeserialise(cl1));
    CKVBufferMark cl2;
    clRelu.Serialise(cl2);
    Verifie(Octets(cl1) == Octets(cl2));
}

void FuzzIni(const uint8_t* p, size_t n) {
    CXYString<wchar_t> sTexte;
    if (!CDiskFile::bChargeTexteBOMFromBuffer(sTexte, p, static_cast<int64_t>(n), 1252, nullptr)) return;
    CManipINI cl(L"");
    Verifie(cl.bChargeTexte(sTexte.pszGet(), sTexte.nGetLength()));
    for (int i = 0; i < cl.nGetNbSection(); ++i) {
        const CSectionINI* pSection = cl.pclGetSection(i);
        for (int k = 0; k < pSection->nGetNbCle(); ++k) {
            const _stINIElem* pst = pSection->pstGetElem(k);
            Verifie(pSection->pszLitValeur(pst->sCle.pszGet(), nullptr) == pst->sValeur.pszGet());
            // Through the document a repeated section name reads the first
            // section of that name, which may lack the key: only read.
            (void)cl.pszLitValeur(pSection->pszGetNom(), pst->sCle.pszGet(), nullptr);
            (void)cl.nLitValeur(pSection->pszGetNom(), pst->sCle.pszGet(), 0);
        }
    }
    cl.ModifieCle(L"CONNECT_MASTER_RPL", L"Cle", L"v");
    cl.AjouteSection(L"CONNECT_MASTER_RPL");
    cl.ModifieCle(L"CONNECT_MASTER_RPL", L"Cle", L"v");
    Verifie(cl.bCleExiste(L"connect_master_rpl", L"CLE"));
}

// One file per process, rewritten for each input, removed at exit.
struct SFichierProcessus {
    std::string s = "/tmp/kvfuzz_rpl_" + std::to_string(getpid()) + ".rpa";
    ~SFichierProcessus() { unlink(s.c_str()); }
};
const std::string& sFichierProcessus() {
    static const SFichierProcessus st;
    return st.s;
}

void FuzzFichier(const uint8_t* p, size_t n) {
    const std::string& sChemin = sFichierProcessus();
    FILE* f = std::fopen(sChemin.c_str(), "wb");
    if (!f) return;
    if (n) std::fwrite(p, 1, n, f);
    std::fclose(f);
    CComposanteRPL clComposante;
    CFichierLecture cl(CAvecComposanteEtContexteNQ(&clComposante, nullptr));
    const std::wstring sW(sChemin.begin(), sChemin.end());
    Verifie(cl._bSetCheminFichier(L"", sW.c_str()));
    if (!cl._bOuvre()) return;
    CKVBuffer clEntete;
    if (!cl._bChargeLBuffer(clEntete)) {
        // Refused only for a header the file cannot hold (or cannot start).
        uint32_t nL = 0;
        if (n >= 4) std::memcpy(&nL, p, 4);
        Verifie(n < 4 || uint64_t(nL) + 4 > n);
        return;
    }
    Verifie(clEntete.nGetSize() + 4 <= n);
    CKVBuffer clBloc;
    for (int i = 0; i < 64 && clEntete.nGetRemaining() >= 12; ++i) {
        int64_t nOffset = 0;
        uint32_t nLongueur = 0;
        clEntete.Get(&nOffset, 8);
        clEntete.Get(&nLongueur, 4);
        const bool bDedans = nOffset >= 0 && uint64_t(nOffset) <= n && nLongueur <= n - uint64_t(nOffset);
        Verifie(cl.bLecture(nOffset, nLongueur, clBloc) == bDedans);
        if (bDedans && nLongueur > 0)
            Verifie(clBloc.nGetSize() == nLongueur && std::memcmp(clBloc.pbyGetData(), p + nOffset, nLongueur) == 0);
    }
}

// The host's locale service keeps a journal of every call (for the tests
// that check which calls were made); the INI readers compare names through
// it millions of times in a run, so this harness installs its own and
// empties the journal after each input.
CHostInfoLocale& LocaleFuzz() {
    static CHostInfoLocale locale;
    return locale;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    CInformationDLL::ms_piInfoLocale = &LocaleFuzz();
    struct SFinEntree {
        ~SFinEntree() { LocaleFuzz().EffaceJournal(); }
    } stFin;
    switch (p[0] % 3) {
    case 0: FuzzErreur(p + 1, n - 1); break;
    case 1: FuzzIni(p + 1, n - 1); break;
    default: FuzzFichier(p + 1, n - 1); break;
    }
    return 0;
}
