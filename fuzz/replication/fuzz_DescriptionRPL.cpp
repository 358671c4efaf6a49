// Fuzzes the readers of universal replication descriptions. The first byte
// chooses the reader in the table below (its value modulo the table's size),
// the rest is the data:
// 0: a description buffer, as part 1 of a description file holds it;
// 1: a description file's image (a project element file), read as the
//    engine reads one handed over by a server: part 1, then the buffer;
//    then the engine's reading and its downloadable description of it;
// 2: a downloadable description (".kir"): decoded whole, then read;
// 3: a parameters file's content after its file header, read into a
//    description holding three parameters;
// 4: a tables list (UTF-8), parsed and walked.
// A description that is read writes its lists again, and the lists read
// back from those bytes give the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/files/EltProjetFile.h"
#include "base/files/MemoryStream.h"
#include "fuzz/FuzzServices.h"
#include "base/platform/PolitiqueModule.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/Tstring.h"
#include "replication/entry/ErreurModule18.h"
#include "replication/entry/PolitiqueRPL.h"
#include "replication/universal/RplDescSynchro.h"
#include "replication/universal/RplSynchro.h"
#include "replication/files/TablesInfo.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

std::string Listes(const CRplDescSynchro& d) {
    CKVBuffer w;
    d.m_tabParametres.Serialise(w);
    d.m_tabConnexions.SerialiseExecution(w);
    d.m_tabFichiers.SerialiseExecution(w);
    d.m_tabLiaisons.Serialise(w);
    return std::string(reinterpret_cast<const char*>(w.pbyGetData()), w.nGetSize());
}

// The lists of a description read, written, read back and written again.
void Relit(const CRplDescSynchro& d) {
    const std::string s = Listes(d);
    CKVBufferMark b;
    b.SetAll(s.data(), s.size());
    CRplDescSynchro r(L"R");
    Verifie(r.m_tabParametres.bDeserialise(b));
    Verifie(r.m_tabConnexions.bDeserialiseExecution(b));
    Verifie(r.m_tabFichiers.bDeserialiseExecution(b, r.m_tabConnexions));
    Verifie(r.m_tabLiaisons.bDeserialise(b));
    Verifie(b.nGetRemaining() == 0);
    Verifie(Listes(r) == s);
}

void LitDescription(CKVBufferMark& b) {
    CRplDescSynchro d(L"R");
    _CXErrorModule18 e;
    const bool bLu = d._bDeserialiseExecution(b, L"fuzz", &e);
    Verifie(b.nGetOffset() <= b.nGetSize());
    if (bLu) Relit(d);
}

void Description(const uint8_t* p, size_t n) {
    CKVBufferMark b;
    b.SetAll(p, n);
    LitDescription(b);
}

void FichierDescription(const uint8_t* p, size_t n) {
    std::vector<uint8_t> tab(p, p + n);
    auto* piFlux = new CMemoryStream();  // counted from 0: freed by its last release
    piFlux->AddRef();
    piFlux->bAssociate(tab.data(), uint32_t(tab.size()));
    piFlux->bOpen(nullptr, IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                  IXStream::eFLAG_NONE, nullptr);
    {
        CEltProjetFile f(piFlux, CRplDescSynchro::nID_FICHIER_DESCRIPTION);
        CKVBufferMark b;
        if (f.bReadHeader(0) && f.nGetNbPartie() >= 2 && f.bGetPartie(1, &b)) {
            b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            LitDescription(b);
        }
    }
    piFlux->dwRelease();
    // The synchronisation engine's own entry points over the same image.
    if (tab.size() > UINT32_MAX) return;
    CRplSynchro s(L"R");
    s.vbDeserialiseServeur(L"S", tab.data(), uint32_t(tab.size()));
    const uint32_t nKIR = s.nExtraitKIR(L"S", tab.data(), uint32_t(tab.size()), nullptr, 0);
    if (nKIR == 0 || nKIR > (1u << 24)) return;
    std::vector<uint8_t> kir(nKIR);
    Verifie(s.nExtraitKIR(L"S", tab.data(), uint32_t(tab.size()), kir.data(), nKIR) == nKIR);
    CKVBufferMark k;
    Verifie(CRplDescSynchro::_s_bDecodeKIR(kir.data(), nKIR, k));
}

void KIR(const uint8_t* p, size_t n) {
    CKVBufferMark b;
    if (!CRplDescSynchro::_s_bDecodeKIR(p, n, b)) return;
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    LitDescription(b);
}

void Parametres(const uint8_t* p, size_t n) {
    CRplDescSynchro d(L"R");
    d.AjouteParametre(L"R\u00E9gion", L"a");
    d.AjouteParametre(L"An", L"b");
    d.AjouteParametre(L"Vide", L"");
    CKVBufferMark b;
    b.SetAll(p, n);
    uint32_t dwVersion = 0, dwLecteur = 0;
    if (b.nReadEntetePrincipale(11, 10, &dwVersion, &dwLecteur) != CKVBufferMark::nENTETE_OK) return;
    try {
        d._bDeserialiseParametre(b);
    } catch (const CXError&) {
    }
    Verifie(d.m_tabParametres.nGetNb() == 3);
    // The values written read back unchanged.
    CKVBufferMark w;
    d._SerialiseParametre(w);
    w.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CRplDescSynchro r(L"R");
    r.AjouteParametre(L"r\u00E9gion", L"");
    r.AjouteParametre(L"AN", L"");
    r.AjouteParametre(L"vide", L"x");
    Verifie(r._bDeserialiseParametre(w));
    for (int i = 0; i < 3; ++i)
        Verifie(r.m_tabParametres.pclGet(i)->m_sValeur.bEstEgal(d.m_tabParametres.pclGet(i)->m_sValeur.pszGet()));
}

void ListeTables(const uint8_t* p, size_t n) {
    CTString s;
    s.SetANSIEx(reinterpret_cast<const char*>(p), static_cast<int>(n), 65001);
    CTablesInfo t;
    t.bParseListe(s.pszGet(), L"\t", L"\r\n");
    size_t nPosition = 0;
    int nVus = 0;
    while (t.bParseTable(&nPosition, nullptr, nullptr)) ++nVus;
    Verifie(nVus == t.nGetNb() && t.nGetProfondeur() == 0);
}

using PFLecteur = void (*)(const uint8_t*, size_t);
const PFLecteur kLECTEURS[] = {Description, FichierDescription, KIR, Parametres, ListeTables};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p, size_t n) {
    static const bool bPolitique = [] {
        KV_InstallePolitiqueModule(RPL_stGetPolitique());
        return true;
    }();
    (void)bPolitique;
    if (n == 0) return 0;
    constexpr size_t nLECTEURS = sizeof(kLECTEURS) / sizeof(kLECTEURS[0]);
    kLECTEURS[p[0] % nLECTEURS](p + 1, n - 1);
    return 0;
}
