// The scratch folder of a session benchmark program ("kvsqlbench..." in
// $TMPDIR, /tmp when unset), which holds the generated base and its SQLite
// copy. It is owned by one
// static object made on first use, before the data that fills it: so it goes,
// with all it holds, however the program ends after that, by returning from
// main, by std::exit on an error while the data is made (the owner's
// construction completed first, so exit destroys it), or by an exception
// nothing catches (the terminate handler removes it before aborting).
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

class CDossierBench {
public:
    // The folder, made on the first call; the program stops on failure.
    static const std::string& s_sChemin() { return s_rcl().m_sChemin; }

    CDossierBench(const CDossierBench&) = delete;
    CDossierBench& operator=(const CDossierBench&) = delete;

private:
    CDossierBench() {
        const char* pszParent = std::getenv("TMPDIR");
        std::string s = std::string(pszParent && *pszParent ? pszParent : "/tmp") + "/kvsqlbenchXXXXXX";
        if (!::mkdtemp(s.data())) {
            std::perror("bench: mkdtemp");
            std::exit(1);
        }
        m_sChemin = s;
        s_pcl = this;
        s_pfnTerminate = std::set_terminate([] {
            if (s_pcl) s_pcl->_Retire();
            if (s_pfnTerminate) s_pfnTerminate();
            std::abort();
        });
    }
    ~CDossierBench() {
        _Retire();
        s_pcl = nullptr;
    }

    static CDossierBench& s_rcl() {
        static CDossierBench cl;
        return cl;
    }
    // Removes the folder once; errors are not reported (nothing is left to
    // tell them to).
    void _Retire() {
        if (m_sChemin.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(m_sChemin, ec);
        m_sChemin.clear();
    }

    std::string m_sChemin;
    static inline CDossierBench* s_pcl = nullptr;
    static inline std::terminate_handler s_pfnTerminate = nullptr;
};
