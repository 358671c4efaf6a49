#include "host/services/HostPersistance.h"

#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>
#include <utility>

#include "base/abi/IPersistance.h"

namespace kvhost {
namespace {

// A wide view of an 8-bit value and the reverse, for reads of the other
// width: byte for character (the stand-in's texts are Latin letters).
std::wstring sElargit(const std::string& s) {
    std::wstring w;
    for (unsigned char c : s) w.push_back(static_cast<wchar_t>(c));
    return w;
}
std::string sRetrecit(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) s.push_back(static_cast<uint32_t>(c) <= 0xFF ? static_cast<char>(c) : '?');
    return s;
}

class CHostPersistance final : public IPersistance {
public:
    int nAddRef() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return ++m_nRef;
    }
    int nRelease() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The process's own reference is never given back.
        if (m_nRef > 1) --m_nRef;
        return m_nRef;
    }
    void DebutOperationEnBloc() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_nBlocs;
        m_ecritures.push_back({"[", {}, {}, {}, {}, 0, 0, nullptr});
    }
    void FinOperationEnBloc() override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_nBlocs > 0) --m_nBlocs;
        m_ecritures.push_back({"]", {}, {}, {}, {}, 0, 0, nullptr});
    }
    int bLitValeur(const wchar_t* pszNom, const wchar_t* pszCle, const wchar_t* pszDefaut,
                   wchar_t** ppszResultat) override {
        if (!ppszResultat) return 0;
        *ppszResultat = nullptr;
        std::wstring s = pszDefaut ? pszDefaut : L"";
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_bLectureEchoue) return 0;
            auto it = m_valeurs.find({pszNom ? pszNom : L"", pszCle ? pszCle : L""});
            if (it != m_valeurs.end()) s = it->second.b8Bits ? sElargit(it->second.sTexteA) : it->second.sTexte;
        }
        auto* psz = new wchar_t[s.size() + 1];
        std::wmemcpy(psz, s.c_str(), s.size() + 1);
        *ppszResultat = psz;
        return 1;
    }
    void LibereValeur(wchar_t* pszValeur) override { delete[] pszValeur; }
    void EcritValeur(const wchar_t* pszNom, const wchar_t* pszCle, const wchar_t* pszValeur, int nOptions,
                     IVM* piVM) override {
        CValeurPersistante v;
        v.sTexte = pszValeur ? pszValeur : L"";
        std::lock_guard<std::mutex> lock(m_mutex);
        m_valeurs[{pszNom ? pszNom : L"", pszCle ? pszCle : L""}] = v;
        if (m_bJournal) m_ecritures.push_back({"W", pszNom ? pszNom : L"", pszCle ? pszCle : L"", v.sTexte, {}, 0, nOptions, piVM});
    }
    int bLitValeurA(const wchar_t* pszNom, const wchar_t* pszCle, const char* pszDefaut,
                    char** ppszResultat) override {
        if (!ppszResultat) return 0;
        *ppszResultat = nullptr;
        std::string s = pszDefaut ? pszDefaut : "";
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_bLectureEchoue) return 0;
            auto it = m_valeurs.find({pszNom ? pszNom : L"", pszCle ? pszCle : L""});
            if (it != m_valeurs.end()) s = it->second.b8Bits ? it->second.sTexteA : sRetrecit(it->second.sTexte);
        }
        auto* psz = new char[s.size() + 1];
        std::memcpy(psz, s.c_str(), s.size() + 1);
        *ppszResultat = psz;
        return 1;
    }
    void LibereValeurA(char* pszValeur) override { delete[] pszValeur; }
    void EcritValeurA(const wchar_t* pszNom, const wchar_t* pszCle, const char* pszValeur, unsigned nCodePage,
                      int nOptions, IVM* piVM) override {
        CValeurPersistante v;
        v.b8Bits = true;
        v.sTexteA = pszValeur ? pszValeur : "";
        v.nCodePage = nCodePage;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_valeurs[{pszNom ? pszNom : L"", pszCle ? pszCle : L""}] = v;
        if (m_bJournal) m_ecritures.push_back(
            {"A", pszNom ? pszNom : L"", pszCle ? pszCle : L"", {}, v.sTexteA, nCodePage, nOptions, piVM});
    }

    std::mutex m_mutex;
    int m_nRef = 1;
    int m_nBlocs = 0;
    bool m_bLectureEchoue = false;
    bool m_bDisponible = true;
    bool m_bJournal = true;
    std::map<std::pair<std::wstring, std::wstring>, CValeurPersistante> m_valeurs;
    std::vector<CEcriturePersistance> m_ecritures;
};

CHostPersistance& PersistanceHote() {
    static CHostPersistance s;
    return s;
}

}  // namespace

IPersistance* piPersistanceHote() { return &PersistanceHote(); }

bool bPersistanceDisponible() {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    return p.m_bDisponible;
}

void EffacePersistance() {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    p.m_valeurs.clear();
    p.m_ecritures.clear();
    p.m_nBlocs = 0;
    p.m_bLectureEchoue = false;
    p.m_bDisponible = true;
    p.m_bJournal = true;
}

void SetJournalPersistance(bool bJournal) {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    p.m_bJournal = bJournal;
}

void SetPersistanceDisponible(bool bDisponible) {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    p.m_bDisponible = bDisponible;
}

void SetPersistanceLectureEchoue(bool bEchoue) {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    p.m_bLectureEchoue = bEchoue;
}

void EcritPersistance(const std::wstring& sNom, const std::wstring& sCle, const CValeurPersistante& v) {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    p.m_valeurs[{sNom, sCle}] = v;
}

void SupprimePersistance(const std::wstring& sNom, const std::wstring& sCle) {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    p.m_valeurs.erase({sNom, sCle});
}

bool bLitPersistance(const std::wstring& sNom, const std::wstring& sCle, CValeurPersistante& v) {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    auto it = p.m_valeurs.find({sNom, sCle});
    if (it == p.m_valeurs.end()) return false;
    v = it->second;
    return true;
}

std::vector<CEcriturePersistance> EcrituresPersistance() {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    return p.m_ecritures;
}

int nReferencesPersistance() {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    return p.m_nRef - 1;
}

int nBlocsPersistanceOuverts() {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    return p.m_nBlocs;
}

}  // namespace kvhost
