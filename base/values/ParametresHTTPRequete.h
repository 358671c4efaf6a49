// The record of one HTTP request that a module hands to the virtual
// machine's HTTP service (IHTTP slot 26): the fields in the order the
// service reads them. The record owns one reference on its header set.
#pragma once
#include <cstdint>
#include <string>

#include "base/abi/IEntetesHTTP.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"

class CParametresHTTPRequete {
public:
    CParametresHTTPRequete() = default;
    ~CParametresHTTPRequete() {
        if (m_piEntetes) m_piEntetes->vRelease();
    }
    CParametresHTTPRequete(const CParametresHTTPRequete&) = delete;
    CParametresHTTPRequete& operator=(const CParametresHTTPRequete&) = delete;

    // Takes one reference on the set (null: none); the old one is dropped.
    void SetEntetes(IEntetesHTTP* pi) {
        if (pi) pi->vAddRef();
        if (m_piEntetes) m_piEntetes->vRelease();
        m_piEntetes = pi;
    }
    IEntetesHTTP* piGetEntetes() const { return m_piEntetes; }

    uint32_t m_nGenre = 3;
    std::wstring m_sAdresse;
    std::string m_sChaine2;
    CKLBIN m_clCorps;
    std::wstring m_sTypeContenu;
    std::wstring m_sUtilisateur;
    std::wstring m_sMotDePasse;
    uint32_t m_nMethode = 0;
    uint32_t m_nAuthentification = 16;

private:
    IEntetesHTTP* m_piEntetes = nullptr;

public:
    uint32_t m_nReserve = 0;
    void* m_pReserve = nullptr;
    // The client certificate, whatever its type (the service reads it).
    CAny m_clCertificat;
    std::string m_sMotDePasseCertificat;
};
