// CODBCConnectionInfo: the twelve parameters that describe one connection,
// from the connection string (SQLDriverConnectW), the arguments of
// SQLConnectW and the data source's section of ODBC.INI (read and written
// through the installer library). PWD, the password in clear, is never
// written to ODBC.INI nor handed back in a completed connection string:
// PWDXX, its ciphered form, is.
//
// The cipher key is the driver's setting "PWDXXKey" (32 hexadecimal
// digits) in its section of the manager's odbcinst.ini; without it the
// built-in default applies, which only obscures the password.
#pragma once
#include <cstdint>
#include <string>

#include "odbc/connexion/StringParameter.h"

class CODBCConnectionInfo {
public:
    static constexpr int nTAILLE_CLE = 16;
    // A value read from ODBC.INI holds at most this many characters.
    static constexpr int nTAILLE_LECTURE = 260;

    CODBCConnectionInfo();

    // Reads the parameters of a connection string (pairs removed from a
    // working copy in the order DRIVER, DSN, ANA, REP, Server Name, Server
    // Port, Database, UID, IntegrityCheck, PWD, then PWDXX, Encryption).
    void InitConnexionInfo(const std::wstring& sChaine);
    // Fills from the data source's section what is not defined (nothing
    // without a DSN).
    void CompleteInitFromIni();
    void WriteToIni();
    // REP given, or Server Name, Database and UID all given.
    bool bInfoComplete() const;
    // The completed connection string (PWD never, PWDXX ciphered).
    std::wstring sGetConnexionString() const;
    // sGetConnexionString into pszSortie of nTaille characters (the last
    // forced to the terminator; nothing for 0 or less); *pnLongueur the
    // characters copied. True when it was cut.
    bool GetConnexionString(wchar_t* pszSortie, int64_t nTaille, int64_t* pnLongueur) const;

    // The cipher key in force: the driver's setting, else the default.
    const uint8_t* pbyGetCle() const { return m_abyCle; }
    // Reads the key setting of the driver section pszPilote of the
    // manager's odbcinst.ini; the default when absent or not 32 hex digits.
    void ChargeCle(const wchar_t* pszPilote);
    static const uint8_t* s_pbyCleDefaut();

    CStringParameter m_clDriver{L"DRIVER"};
    CStringParameter m_clDSN{L"DSN"};
    CStringParameter m_clANA{L"ANA"};
    CStringParameter m_clREP{L"REP"};
    CStringParameter m_clServerName{L"Server Name"};
    CStringParameter m_clServerPort{L"Server Port"};
    CStringParameter m_clDatabase{L"Database"};
    CStringParameter m_clUID{L"UID"};
    CStringParameter m_clPWD{L"PWD"};
    CStringParameter m_clPWDXX{L"PWDXX"};
    CStringParameter m_clEncryption{L"Encryption"};
    CStringParameter m_clIntegrityCheck{L"IntegrityCheck"};

private:
    void _InitParameterValueFromIni(CStringParameter* pcl, const wchar_t* pszSection, const wchar_t* pszCle,
                                    const wchar_t* pszDefaut, const uint8_t* pbyCle);
    void _WriteParameterValueToIni(const CStringParameter* pcl, const wchar_t* pszSection, const wchar_t* pszCle,
                                   const uint8_t* pbyCle);
    // The driver's section: DRIVER (without surrounding braces), else the
    // data source's "Driver" key.
    std::wstring sSectionPilote() const;

    uint8_t m_abyCle[nTAILLE_CLE];
};
