// The stand-in machine's telemetry (IVM slots 392 to 394): the switch, a
// recorder that writes every call with its arguments to the journal, the
// handles it makes for measured objects, and the parameters of a window's
// code context with the use time the window reports.
#include <atomic>
#include <string>

#include "base/abi/ITelemetrieVM.h"
#include "host/services/HostVM.h"

namespace kvhost {
namespace {
std::atomic<int> gnObjetsVivants{0};

class CHandleHost final : public IHandleObjetTelemetrie {
public:
    explicit CHandleHost(int n) : m_n(n) { ++gnObjetsVivants; }
    ~CHandleHost() override { --gnObjetsVivants; }
    std::string sNom() const { return "h" + std::to_string(m_n); }

private:
    int m_n;
};

std::string sHandle(IHandleObjetTelemetrie* pi) {
    return pi ? static_cast<CHandleHost*>(pi)->sNom() : std::string("null");
}

class CEnregistreurHost final : public IEnregistreurTelemetrie {
public:
    explicit CEnregistreurHost(std::shared_ptr<CHostJournalVM> pJournal) : m_pJournal(std::move(pJournal)) {}
    void AddRef() { ++m_nRef; }
    int nGetRef() const { return m_nRef; }
    int nRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    void EnregistreTempsFenetre(int64_t nDuree) override { _Journal(1, "EnregistreTempsFenetre", std::to_string(nDuree)); }
    IHandleObjetTelemetrie* piCreeHandleObjet(IObjetAPCode* piObjet) override {
        auto* p = new CHandleHost(++m_nHandles);
        _Journal(2, "piCreeHandleObjet", piObjet ? "ptr" : "null", " -> " + p->sNom());
        return p;
    }
    void EnregistreTraitement(IHandleObjetTelemetrie* piHandle, int32_t nTraitement, int64_t nDuree) override {
        _Journal(3, "EnregistreTraitement",
                 sHandle(piHandle) + ", " + std::to_string(nTraitement) + ", " + std::to_string(nDuree));
    }
    void EnregistreEvenement(IHandleObjetTelemetrie* piHandle, int32_t nEvent, int64_t nDuree) override {
        _Journal(4, "EnregistreEvenement",
                 sHandle(piHandle) + ", " + std::to_string(nEvent) + ", " + std::to_string(nDuree));
    }
    void EnregistreFaa(IHandleObjetTelemetrie* piHandle, int32_t nIdFaa) override {
        _Journal(5, "EnregistreFaa", sHandle(piHandle) + ", " + std::to_string(nIdFaa));
    }

private:
    ~CEnregistreurHost() = default;
    void _Journal(int nSlot, const char* pszOperation, const std::string& sArgs, const std::string& sSuite = "") {
        m_pJournal->Ecrit("tlm:" + std::to_string(nSlot) + " " + pszOperation + "(" + sArgs + ")" + sSuite);
    }
    std::shared_ptr<CHostJournalVM> m_pJournal;
    std::atomic<int> m_nRef{1};
    int m_nHandles = 0;
};

class CParamHost final : public IParamTelemetrieVM {
public:
    CParamHost(std::shared_ptr<CHostJournalVM> pJournal, std::string sVM, int nPeriode)
        : m_pJournal(std::move(pJournal)), m_sVM(std::move(sVM)), m_nPeriode(nPeriode) {
        ++gnObjetsVivants;
    }
    int nRelease() override {
        const int n = --m_nRef;
        _Journal(0, "nRelease", std::to_string(n));
        if (n == 0) delete this;
        return n;
    }
    int32_t nGetPeriodeInactivite() override {
        _Journal(1, "nGetPeriodeInactivite", "");
        return m_nPeriode;
    }
    void SetTempsUtilisation(int64_t nDuree) override { _Journal(2, "SetTempsUtilisation", std::to_string(nDuree)); }

private:
    ~CParamHost() { --gnObjetsVivants; }
    void _Journal(int nSlot, const char* pszOperation, const std::string& sArgs) {
        m_pJournal->Ecrit("param " + m_sVM + ":" + std::to_string(nSlot) + " " + pszOperation + "(" + sArgs + ")");
    }
    std::shared_ptr<CHostJournalVM> m_pJournal;
    std::string m_sVM;
    int m_nPeriode;
    std::atomic<int> m_nRef{1};
};
}  // namespace

class CHostVM::CHostTelemetrie {
public:
    CHostTelemetrie() = default;
    CHostTelemetrie(const CHostTelemetrie&) = delete;
    CHostTelemetrie& operator=(const CHostTelemetrie&) = delete;
    ~CHostTelemetrie() {
        if (pEnregistreur) pEnregistreur->nRelease();
    }
    bool bActive = false;
    bool bSansEnregistreur = false;
    bool bSansParam = false;
    int nPeriode = 60;
    CEnregistreurHost* pEnregistreur = nullptr;  // the machine's reference
};

CHostVM::CHostTelemetrie& CHostVM::_Telemetrie() {
    CHostVM& racine = _Racine();
    std::lock_guard<std::mutex> lock(racine.m_mutex);
    if (!racine.m_pTelemetrie) racine.m_pTelemetrie = std::make_shared<CHostTelemetrie>();
    return *racine.m_pTelemetrie;
}

int CHostVM::bTelemetrieActive() {
    _Journal(392, "bTelemetrieActive");
    return _Telemetrie().bActive ? 1 : 0;
}

IEnregistreurTelemetrie* CHostVM::piGetEnregistreurTelemetrie() {
    _Journal(393, "piGetEnregistreurTelemetrie");
    CHostTelemetrie& t = _Telemetrie();
    if (t.bSansEnregistreur) return nullptr;
    if (!t.pEnregistreur) t.pEnregistreur = new CEnregistreurHost(m_pJournal);
    t.pEnregistreur->AddRef();
    return t.pEnregistreur;
}

IParamTelemetrieVM* CHostVM::piGetParamTelemetrie() {
    _Journal(394, "piGetParamTelemetrie");
    CHostTelemetrie& t = _Telemetrie();
    if (t.bSansParam) return nullptr;
    return new CParamHost(m_pJournal, m_sNom, t.nPeriode);
}

void CHostVM::SetTelemetrieActive(bool b) { _Telemetrie().bActive = b; }
void CHostVM::SetSansEnregistreurTelemetrie(bool b) { _Telemetrie().bSansEnregistreur = b; }
void CHostVM::SetSansParamTelemetrie(bool b) { _Telemetrie().bSansParam = b; }
void CHostVM::SetPeriodeInactiviteTelemetrie(int nSecondes) { _Telemetrie().nPeriode = nSecondes; }

int CHostVM::nGetRefsEnregistreurTelemetrie() {
    CHostTelemetrie& t = _Telemetrie();
    return t.pEnregistreur ? t.pEnregistreur->nGetRef() : 0;
}

int CHostVM::s_nGetObjetsTelemetrieVivants() { return gnObjetsVivants.load(); }

}  // namespace kvhost
