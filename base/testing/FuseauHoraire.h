// Pins the TZ variable for the life of a test and puts back what was there.
#pragma once
#include <cstdlib>
#include <ctime>
#include <string>

class CFuseauHoraireTest {
public:
    explicit CFuseauHoraireTest(const char* pszTZ) {
        const char* p = std::getenv("TZ");
        m_bAvait = p != nullptr;
        if (p != nullptr) m_sAncien = p;
        setenv("TZ", pszTZ, 1);
        tzset();
    }
    ~CFuseauHoraireTest() {
        if (m_bAvait) setenv("TZ", m_sAncien.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    CFuseauHoraireTest(const CFuseauHoraireTest&) = delete;
    CFuseauHoraireTest& operator=(const CFuseauHoraireTest&) = delete;

private:
    bool m_bAvait = false;
    std::string m_sAncien;
};
