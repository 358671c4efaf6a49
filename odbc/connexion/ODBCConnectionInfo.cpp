#include "odbc/connexion/ODBCConnectionInfo.h"

#include <odbcinst.h>

#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {
constexpr const wchar_t* gszODBCINI = L"ODBC.INI";
constexpr const wchar_t* gszODBCINSTINI = L"ODBCINST.INI";
constexpr const wchar_t* gszCleReglage = L"PWDXXKey";

// The built-in default of the password cipher key; every tool that writes
// PWDXX entries for this driver must use the same bytes (or the setting).
constexpr uint8_t gabyCleDefaut[CODBCConnectionInfo::nTAILLE_CLE] = {
    0x4B, 0x56, 0x32, 0x35, 0x30, 0x2D, 0x4E, 0x51, 0x4F, 0x2D, 0x50, 0x57, 0x44, 0x58, 0x58, 0x21};

std::wstring sLitIni(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut,
                     const wchar_t* pszFichier) {
    wchar_t sz[CODBCConnectionInfo::nTAILLE_LECTURE + 4] = {};
    SQLGetPrivateProfileStringW(pszSection, pszCle, pszDefaut, sz, CODBCConnectionInfo::nTAILLE_LECTURE, pszFichier);
    sz[CODBCConnectionInfo::nTAILLE_LECTURE] = 0;
    return sz;
}

int nHex(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}
}  // namespace

CODBCConnectionInfo::CODBCConnectionInfo() { std::memcpy(m_abyCle, gabyCleDefaut, nTAILLE_CLE); }

const uint8_t* CODBCConnectionInfo::s_pbyCleDefaut() { return gabyCleDefaut; }

void CODBCConnectionInfo::ChargeCle(const wchar_t* pszPilote) {
    std::memcpy(m_abyCle, gabyCleDefaut, nTAILLE_CLE);
    if (!pszPilote || !*pszPilote) return;
    const std::wstring s = sLitIni(pszPilote, gszCleReglage, L"", gszODBCINSTINI);
    if (s.size() != 2 * nTAILLE_CLE) return;
    uint8_t aby[nTAILLE_CLE];
    for (int i = 0; i < nTAILLE_CLE; ++i) {
        const int h = nHex(s[2 * i]), l = nHex(s[2 * i + 1]);
        if (h < 0 || l < 0) return;
        aby[i] = static_cast<uint8_t>(h * 16 + l);
    }
    std::memcpy(m_abyCle, aby, nTAILLE_CLE);
}

std::wstring CODBCConnectionInfo::sSectionPilote() const {
    std::wstring s = m_clDriver.sGetValeur();
    if (s.size() >= 2 && s.front() == L'{' && s.back() == L'}') s = s.substr(1, s.size() - 2);
    if (s.empty() && m_clDSN.bDefiniNonVide()) s = sLitIni(m_clDSN.sGetValeur().c_str(), L"Driver", L"", gszODBCINI);
    return s;
}

void CODBCConnectionInfo::InitConnexionInfo(const std::wstring& sChaine) {
    std::wstring s = sChaine;
    for (CStringParameter* p : {&m_clDriver, &m_clDSN, &m_clANA, &m_clREP, &m_clServerName, &m_clServerPort,
                                &m_clDatabase, &m_clUID, &m_clIntegrityCheck, &m_clPWD})
        p->bInitParameterValue(&s, true, nullptr, 0);
    ChargeCle(sSectionPilote().c_str());
    if (m_clPWD.bDefiniNonVide()) {
        m_clPWDXX.SetValeur(m_clPWD.sGetValeur());
        // The ciphered pair is taken out all the same: it is never read as
        // another key's value.
        std::wstring sIgnore;
        bool b = false;
        CStringParameter::s_bGetParameterValue(&sIgnore, &b, &s, L"PWDXX", true);
    } else {
        m_clPWDXX.bInitParameterValue(&s, true, m_abyCle, nTAILLE_CLE);
        if (m_clPWDXX.bDefini()) m_clPWD.SetValeur(m_clPWDXX.sGetValeur());
        else m_clPWD.SetUndefined();
    }
    m_clEncryption.bInitParameterValue(&s, true, nullptr, 0);
}

void CODBCConnectionInfo::_InitParameterValueFromIni(CStringParameter* pcl, const wchar_t* pszSection,
                                                     const wchar_t* pszCle, const wchar_t* pszDefaut,
                                                     const uint8_t* pbyCle) {
    const std::wstring s = sLitIni(pszSection, pszCle, pszDefaut, gszODBCINI);
    pcl->SetParameterValue(s.c_str(), -1, pbyCle, pbyCle ? nTAILLE_CLE : 0);
}

void CODBCConnectionInfo::_WriteParameterValueToIni(const CStringParameter* pcl, const wchar_t* pszSection,
                                                    const wchar_t* pszCle, const uint8_t* pbyCle) {
    std::wstring s;
    const wchar_t* pszValeur = nullptr;
    if (pbyCle && pcl->bDefini()) {
        pcl->bCrypt(&s, pbyCle, nTAILLE_CLE);
        pszValeur = s.c_str();
    } else if (pcl->bDefini()) {
        pszValeur = pcl->sGetValeur().c_str();
    }
    SQLWritePrivateProfileStringW(pszSection, pszCle, pszValeur, gszODBCINI);
}

void CODBCConnectionInfo::CompleteInitFromIni() {
    if (!m_clDSN.bDefiniNonVide()) return;
    const wchar_t* pszSection = m_clDSN.sGetValeur().c_str();
    ChargeCle(sSectionPilote().c_str());
    const struct {
        CStringParameter* p;
        const wchar_t* pszCle;
    } tab[] = {{&m_clANA, L"Analyse"},           {&m_clREP, L"RepFic"},        {&m_clServerName, L"Server Name"},
               {&m_clServerPort, L"Server Port"}, {&m_clDatabase, L"Database"}, {&m_clUID, L"UID"}};
    for (const auto& e : tab)
        if (!e.p->bDefini()) _InitParameterValueFromIni(e.p, pszSection, e.pszCle, L"", nullptr);
    if (m_clPWD.bDefini()) {
        m_clPWDXX.SetValeur(m_clPWD.sGetValeur());
    } else {
        _InitParameterValueFromIni(&m_clPWDXX, pszSection, L"PWDXX", L"", m_abyCle);
        m_clPWD.SetValeur(m_clPWDXX.sGetValeur());
    }
    if (!m_clIntegrityCheck.bDefini())
        _InitParameterValueFromIni(&m_clIntegrityCheck, pszSection, L"IntegrityCheck", L"0", nullptr);
    if (!m_clEncryption.bDefini()) _InitParameterValueFromIni(&m_clEncryption, pszSection, L"Encryption", L"", nullptr);
}

void CODBCConnectionInfo::WriteToIni() {
    if (!m_clDSN.bDefiniNonVide()) return;
    const std::wstring sSection = m_clDSN.sGetValeur();
    const wchar_t* pszSection = sSection.c_str();
    _WriteParameterValueToIni(&m_clANA, pszSection, L"Analyse", nullptr);
    _WriteParameterValueToIni(&m_clREP, pszSection, L"RepFic", nullptr);
    _WriteParameterValueToIni(&m_clServerName, pszSection, L"Server Name", nullptr);
    _WriteParameterValueToIni(&m_clServerPort, pszSection, L"Server Port", nullptr);
    _WriteParameterValueToIni(&m_clDatabase, pszSection, L"Database", nullptr);
    _WriteParameterValueToIni(&m_clUID, pszSection, L"UID", nullptr);
    _WriteParameterValueToIni(&m_clPWDXX, pszSection, L"PWDXX", m_abyCle);
    _WriteParameterValueToIni(&m_clEncryption, pszSection, L"Encryption", nullptr);
    _WriteParameterValueToIni(&m_clIntegrityCheck, pszSection, L"IntegrityCheck", nullptr);
}

bool CODBCConnectionInfo::bInfoComplete() const {
    if (m_clREP.bDefiniNonVide()) return true;
    return m_clServerName.bDefiniNonVide() && m_clDatabase.bDefiniNonVide() && m_clUID.bDefiniNonVide();
}

std::wstring CODBCConnectionInfo::sGetConnexionString() const {
    std::wstring s;
    for (const CStringParameter* p : {&m_clDriver, &m_clDSN, &m_clANA, &m_clREP, &m_clServerName, &m_clServerPort,
                                      &m_clDatabase, &m_clUID, &m_clIntegrityCheck})
        p->bCompleteConnectionString(&s, nullptr, 0);
    m_clPWDXX.bCompleteConnectionString(&s, m_abyCle, nTAILLE_CLE);
    m_clEncryption.bCompleteConnectionString(&s, nullptr, 0);
    return s;
}

bool CODBCConnectionInfo::GetConnexionString(wchar_t* pszSortie, int64_t nTaille, int64_t* pnLongueur) const {
    const std::wstring s = sGetConnexionString();
    if (pnLongueur) *pnLongueur = 0;
    if (!pszSortie || nTaille <= 0) return !s.empty();
    const size_t n = static_cast<uint64_t>(nTaille - 1) < s.size() ? static_cast<size_t>(nTaille - 1) : s.size();
    std::wmemcpy(pszSortie, s.data(), n);
    pszSortie[n] = 0;
    if (pnLongueur) *pnLongueur = static_cast<int64_t>(n);
    return n < s.size();
}
