// Fuzzes the replication module's readers of outside data. The first byte
// chooses (its value modulo 8), the rest is the data:
// 0: a serialised error (CXError::bDeserialise), as a replication server
//    sends it; an error that is read writes itself again into bytes that
//    read back into an error writing exactly those bytes;
// 1: an INI text (CManipINI), decoded as the loader decodes a file; every
//    key a section keeps is found again in it by name;
// 2: a replication file (the chunked reader): the header is loaded as the
//    length at 0 announces it, then every (64-bit offset, 32-bit length)
//    pair of the header is read as a block. A block is read only when it lies
//    inside the file; nothing is read beyond the data.
// ---- Journals, synchronisation files, record images ----
// 3: a journal (".rpa"), read with no password (selector below 8) or with
//    "secret": the header, then every per-file journal's images; every
//    image loaded lies inside its block;
// 4: a synchronisation file (".syn") of the subscriber its header names:
//    the header, then every part's key images;
// 5: the record-image splitter: the next byte gives the count, full or
//    short images by the selector; what it splits never passes the data.
// ---- Replica files ----
// 6: a master replica file (".rpm"), 7: a subscriber replica file
//    (".rpl"): read as the replica, then every subscriber entry walked.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "fuzz/FuzzServices.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/kldstr.h"
#include "replication/baselib/ManipINI.h"
#include "replication/entry/ComposanteRPL.h"
#include "replication/files/FichierLectureEcriture.h"
// ---- Replica files ----
#include "replication/entry/ModuleRPL.h"
#include "replication/entry/ReplicaRPL.h"
// ---- Journals, synchronisation files, record images ----
#include "replication/files/FichierSynchro.h"
#include "replication/files/tests/MoteurEssaiRPL.h"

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

// ---- Journals, synchronisation files, record images ----
bool EcritFichierProcessus(const uint8_t* p, size_t n) {
    FILE* f = std::fopen(sFichierProcessus().c_str(), "wb");
    if (!f) return false;
    if (n) std::fwrite(p, 1, n, f);
    std::fclose(f);
    return true;
}

CMoteurEssaiRPL& MoteurFuzz() {
    static CMoteurEssaiRPL cl;
    static const bool b = (RemplitMoteurEssai(cl), true);
    (void)b;
    return cl;
}

template <typename ENREG>
void VerifieImages(const CTabEnregs<ENREG>& cl, bool bCourts) {
    for (size_t i = 0; i < cl.nGetNombre(); ++i) {
        const uint32_t nLongueur = bCourts ? reinterpret_cast<const stENREGMINI_INTERNE*>(cl.pbyGet(i))->dwTaille
                                           : reinterpret_cast<const stENREG_INTERNE*>(cl.pbyGet(i))->dwTaille;
        Verifie(nLongueur == cl.nGetTailleBloc(i) && nLongueur >= (bCourts ? 4u : 9u));
    }
}

void FuzzJournal(const uint8_t* p, size_t n, bool bMotDePasse) {
    if (!EcritFichierProcessus(p, n)) return;
    CComposanteRPL clComposante;
    if (bMotDePasse) clComposante.HRplPasse(L"secret");
    const std::wstring sW(sFichierProcessus().begin(), sFichierProcessus().end());
    CFichierJournalAbonneLecture cl(CAvecComposanteEtContexteNQ(&clComposante, &MoteurFuzz()));
    if (!cl.bChargeEntete(L"", sW.c_str())) {
        Verifie(clComposante.pclGetError()->nGetUserErrorCode() != 0);
        return;
    }
    for (const CFichierJournal* pJ : cl.m_tabJournaux)
        Verifie(pJ->m_nOffset >= 0 && uint64_t(pJ->m_nOffset) + pJ->m_nTailleTotale <= n);
    for (size_t i = 0; i < cl.m_tabJournaux.size() && i < 16; ++i) {
        const CFichierJournal* pJ = cl.pclChargeJournal(cl.m_tabJournaux[i]->m_nIndice, false);
        if (!pJ) continue;
        VerifieImages(pJ->m_tabComplets, false);
        VerifieImages(pJ->m_tabEchecs, true);
        VerifieImages(pJ->m_tabSupprimes, true);
    }
}

void FuzzSynchro(const uint8_t* p, size_t n) {
    if (!EcritFichierProcessus(p, n)) return;
    uint32_t nAbonne = 0;
    if (n >= 24) std::memcpy(&nAbonne, p + 20, 4);
    CComposanteRPL clComposante;
    const std::wstring sW(sFichierProcessus().begin(), sFichierProcessus().end());
    CFichierSynchroAbonneLecture cl(CAvecComposanteEtContexteNQ(&clComposante, &MoteurFuzz()));
    if (!cl.bChargeEntete(sW.c_str(), nAbonne)) {
        Verifie(clComposante.pclGetError()->nGetUserErrorCode() != 0);
        return;
    }
    for (CFichierSynchro* pS : cl.m_tabSynchros)
        for (CFichierSynchroFichier* pF : pS->m_tabFichiers) {
            if (!pF->bChargeEnregs(&cl)) continue;
            for (const stENREG_INTERNE* pE : pF->tabGetEnregs()) Verifie(pE->dwTaille >= 9);
            Verifie(pF->nGetNombre() <= pF->m_nNombreLu);
        }
}

void FuzzDecoupe(const uint8_t* p, size_t n, bool bCourts) {
    if (n == 0) return;
    CTableauLibre cl;
    size_t nLu = 0;
    const bool bOk = RPL_bDecoupeEnregs(p + 1, n - 1, p[0], bCourts, cl, &nLu);
    Verifie(nLu <= n - 1 && cl.nGetTotal() == nLu);
    Verifie(!bOk || cl.nGetNombre() == p[0]);
}

// The host's locale service keeps a journal of every call (for the tests
// that check which calls were made); the INI readers compare names through
// it millions of times in a run, so this harness installs its own and
// empties the journal after each input.
CHostInfoLocale& LocaleFuzz() {
    static CHostInfoLocale locale;
    return locale;
}

// ---- Replica files ----
void FuzzReplica(const uint8_t* p, size_t n, bool bMaitre) {
    static const std::string s_sFichier[2] = {"/tmp/kvfuzz_rpl_" + std::to_string(getpid()) + ".rpl",
                                              "/tmp/kvfuzz_rpl_" + std::to_string(getpid()) + ".rpm"};
    const std::string& sF = s_sFichier[bMaitre ? 1 : 0];
    FILE* f = std::fopen(sF.c_str(), "wb");
    if (!f) return;
    if (n) std::fwrite(p, 1, n, f);
    std::fclose(f);
    const std::wstring sW(sF.begin(), sF.end());
    CXError clErreur(&gstMyModuleInfo18);
    if (bMaitre) {
        CReplicaMaitre cl;
        if (cl.bInitFromPhysicalName(sW.c_str(), clErreur)) {
            Verifie(cl.nGetNbAbonne() >= 0 && cl.nGetNbAbonne() <= 10000);
            for (int i = 0; i < cl.nGetNbAbonne(); ++i) Verifie(cl.pclGetAbonne(i) != nullptr);
            Verifie(cl.pclGetAbonne(cl.nGetNbAbonne()) == nullptr);
            cl.bSetAbonneCourant(L"1");
            (void)cl.pcszGetFichierSynchro();
        } else {
            Verifie(clErreur.nGetUserErrorCode() != 0);
        }
    } else {
        CReplicaAbonne cl;
        if (!cl.bInitFromPhysicalName(sW.c_str(), clErreur)) Verifie(clErreur.nGetUserErrorCode() != 0);
    }
    unlink(sF.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    if (n == 0) return 0;
    CInformationDLL::ms_piInfoLocale = &LocaleFuzz();
    struct SFinEntree {
        ~SFinEntree() { LocaleFuzz().EffaceJournal(); }
    } stFin;
    switch (p[0] % 8) {
    case 0: FuzzErreur(p + 1, n - 1); break;
    case 1: FuzzIni(p + 1, n - 1); break;
    // Journals, synchronisation files, record images.
    case 3: FuzzJournal(p + 1, n - 1, p[0] >= 8); break;
    case 4: FuzzSynchro(p + 1, n - 1); break;
    case 5: FuzzDecoupe(p + 1, n - 1, p[0] >= 8); break;
    // Replica files.
    case 6: FuzzReplica(p + 1, n - 1, true); break;
    case 7: FuzzReplica(p + 1, n - 1, false); break;
    default: FuzzFichier(p + 1, n - 1); break;
    }
    return 0;
}
