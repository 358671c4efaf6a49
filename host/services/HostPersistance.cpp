#include "host/services/HostPersistance.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>

#include "base/abi/IPersistance.h"
#include "host/services/HostErreur.h"
#include "host/services/HostTexte.h"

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


// ---- The values' file ----
// One value a line: "W", name, key and text (UTF-8), or "A", code page,
// name, key and bytes, separated by tabs; backslash, tab, CR and LF are
// written \\, \t, \r, \n.
void EchappePersistance(std::string& sSortie, const std::string& s) {
    for (char c : s) {
        switch (c) {
            case '\\': sSortie += "\\\\"; break;
            case '\t': sSortie += "\\t"; break;
            case '\r': sSortie += "\\r"; break;
            case '\n': sSortie += "\\n"; break;
            default: sSortie += c;
        }
    }
}
std::string sDesechappePersistance(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            r += s[i];
            continue;
        }
        const char c = s[++i];
        r += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return r;
}
// Bytes that are not UTF-8 (overlong forms and surrogates included) become
// U+FFFD.
std::wstring sPersistanceDepuisUTF8(const std::string& s) {
    std::wstring w;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        uint32_t v = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        bool bBon = n >= 0 && i + static_cast<size_t>(n) < s.size();
        for (int k = 1; bBon && k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) bBon = false;
            else v = (v << 6) | (d & 0x3F);
        }
        // Overlong forms and surrogates are no characters either.
        static const uint32_t kMIN[4] = {0, 0x80, 0x800, 0x10000};
        if (bBon && (v < kMIN[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))) bBon = false;
        if (!bBon) {
            w += static_cast<wchar_t>(0xFFFD);
            ++i;
            continue;
        }
        w += static_cast<wchar_t>(v);
        i += static_cast<size_t>(n) + 1;
    }
    return w;
}
std::vector<std::string> ChampsPersistance(const std::string& sLigne) {
    std::vector<std::string> v(1);
    for (char c : sLigne) {
        if (c == '\t') v.emplace_back();
        else v.back() += c;
    }
    return v;
}

class CHostPersistance final : public IPersistance {
public:
    CHostPersistance() {
        if (const char* psz = std::getenv("KVHOST_PERSISTANCE"); psz && *psz) _ChargeFichier(psz);
    }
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
        std::lock_guard<std::mutex> lock(m_mutex);
        (void)_bEcrit(pszNom, pszCle, pszValeur, nOptions, piVM);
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
        if (m_bEcritureEchoue) return;
        m_valeurs[{pszNom ? pszNom : L"", pszCle ? pszCle : L""}] = v;
        if (m_bJournal) m_ecritures.push_back(
            {"A", pszNom ? pszNom : L"", pszCle ? pszCle : L"", {}, v.sTexteA, nCodePage, nOptions, piVM});
        (void)_bSauveFichier();
    }

    // The reporting read and write, the file.
    int bLitValeurErreur(const wchar_t* pszSection, const wchar_t* pszCle, wchar_t** ppszResultat,
                         const wchar_t* pszDefaut, CXError* pclErreur, IVM*) override {
        if (ppszResultat) *ppszResultat = nullptr;
        if (!ppszResultat || !bLitValeur(pszSection, pszCle, pszDefaut, ppszResultat)) {
            RemplitErreurVM(pclErreur, ERR_LECTURE_PERSISTANCE, 10, 0);
            return 0;
        }
        return 1;
    }
    int bEcritValeurErreur(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszValeur,
                           CXError* pclErreur, IVM* piVM) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (_bEcrit(pszSection, pszCle, pszValeur, 0, piVM)) return 1;
        RemplitErreurVM(pclErreur, ERR_ECRITURE_PERSISTANCE, 11, 0);
        return 0;
    }

    // A wide write, the lock held: false when the writes fail or the file
    // could not take it (the value is then not kept).
    bool _bEcrit(const wchar_t* pszNom, const wchar_t* pszCle, const wchar_t* pszValeur, int nOptions, IVM* piVM) {
        if (m_bEcritureEchoue) return false;
        const std::pair<std::wstring, std::wstring> cle{pszNom ? pszNom : L"", pszCle ? pszCle : L""};
        CValeurPersistante v;
        v.sTexte = pszValeur ? pszValeur : L"";
        auto it = m_valeurs.find(cle);
        const bool bAvait = it != m_valeurs.end();
        const CValeurPersistante ancienne = bAvait ? it->second : CValeurPersistante();
        m_valeurs[cle] = v;
        if (!_bSauveFichier()) {
            if (bAvait) m_valeurs[cle] = ancienne;
            else m_valeurs.erase(cle);
            return false;
        }
        if (m_bJournal) m_ecritures.push_back({"W", cle.first, cle.second, v.sTexte, {}, 0, nOptions, piVM});
        return true;
    }

    // Rewrites the whole file (through a temporary file moved into place);
    // true without a file.
    bool _bSauveFichier() {
        if (m_sFichier.empty()) return true;
        std::string s;
        for (const auto& [cle, v] : m_valeurs) {
            if (v.b8Bits) {
                s += "A\t" + std::to_string(v.nCodePage) + "\t";
                EchappePersistance(s, sVersUTF8(cle.first));
                s += '\t';
                EchappePersistance(s, sVersUTF8(cle.second));
                s += '\t';
                EchappePersistance(s, v.sTexteA);
            } else {
                s += "W\t";
                EchappePersistance(s, sVersUTF8(cle.first));
                s += '\t';
                EchappePersistance(s, sVersUTF8(cle.second));
                s += '\t';
                EchappePersistance(s, sVersUTF8(v.sTexte));
            }
            s += '\n';
        }
        const std::string sTemp = m_sFichier + ".tmp";
        {
            std::ofstream f(sTemp, std::ios::binary | std::ios::trunc);
            if (!f) return false;
            f.write(s.data(), static_cast<std::streamsize>(s.size()));
            f.close();
            if (!f) {
                std::remove(sTemp.c_str());
                return false;
            }
        }
        if (std::rename(sTemp.c_str(), m_sFichier.c_str()) != 0) {
            std::remove(sTemp.c_str());
            return false;
        }
        return true;
    }

    // The file's values replace those in memory; lines that are not values
    // are skipped.
    void _ChargeFichier(const std::string& sChemin) {
        m_sFichier = sChemin;
        m_valeurs.clear();
        std::ifstream f(sChemin, std::ios::binary);
        std::string sLigne;
        auto Large = [](const std::string& s) { return sPersistanceDepuisUTF8(sDesechappePersistance(s)); };
        while (f && std::getline(f, sLigne)) {
            const std::vector<std::string> c = ChampsPersistance(sLigne);
            CValeurPersistante v;
            if (c.size() == 4 && c[0] == "W") {
                v.sTexte = Large(c[3]);
                m_valeurs[{Large(c[1]), Large(c[2])}] = v;
            } else if (c.size() == 5 && c[0] == "A") {
                v.b8Bits = true;
                v.nCodePage = static_cast<unsigned>(std::strtoul(c[1].c_str(), nullptr, 10));
                v.sTexteA = sDesechappePersistance(c[4]);
                m_valeurs[{Large(c[2]), Large(c[3])}] = v;
            }
        }
    }
    std::string m_sFichier;
    bool m_bEcritureEchoue = false;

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
    p.m_sFichier.clear();
    p.m_bEcritureEchoue = false;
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
    (void)p._bSauveFichier();
}

void SupprimePersistance(const std::wstring& sNom, const std::wstring& sCle) {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    p.m_valeurs.erase({sNom, sCle});
    (void)p._bSauveFichier();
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

void SetFichierPersistance(const std::string& sChemin) {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    if (sChemin.empty()) p.m_sFichier.clear();
    else p._ChargeFichier(sChemin);
}

std::string sFichierPersistance() {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    return p.m_sFichier;
}

void SetPersistanceEcritureEchoue(bool bEchoue) {
    CHostPersistance& p = PersistanceHote();
    std::lock_guard<std::mutex> lock(p.m_mutex);
    p.m_bEcritureEchoue = bEchoue;
}

}  // namespace kvhost
