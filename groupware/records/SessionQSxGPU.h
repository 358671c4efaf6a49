// The web session record: the groupware state of one visitor of a web site,
// kept by the virtual machine's page context from one page request to the
// next through its bytes (vbGetDonnees, vbSetDonnees). It holds who is
// logged in, the result of the last login, the address asked for before the
// login page, and the description of the database-server connection the
// store uses.
//
// The password typed at login is never written: the record's format keeps
// its password field (version 5), written empty, and a password found in
// data from an older writer is read past and dropped. The connection
// description keeps its password: the next request's store reconnects with
// it, and the record stays on the server.
#pragma once
#include <cstdint>

#include "base/abi/ISessionQSxElement.h"
#include "base/objects/AddRefRelease.h"
#include "base/strings/Tstring.h"

class CKVBuffer;

class CSessionQSxGPU final : public CImplInterfaceAddRefRelease<ISessionQSxElement, CAddRefRelease> {
public:
    // The format version written.
    static constexpr int32_t nVERSION = 5;
    // The file type answered by vGetContexte.
    static constexpr int32_t nTYPE_CONTEXTE = 4097;

    CSessionQSxGPU() = default;

    int vnGetVersionISessionQSxElement() override { return 1; }
    bool vbGetDonnees(CSimpleBuffer& out) const override;
    // Reads a record of version 0 to 5 and answers true. Short, garbled or
    // trailing data, or another version, answers false with the error set,
    // and leaves the record as a fresh one (logged out).
    bool vbSetDonnees(const CSimpleBuffer& in, CXError& clErreur) override;
    void vGetContexte(CXYString<wchar_t>& sNom, int32_t& nType) const override;
    void vGetNomCompletSansContexte(CXYString<wchar_t>& sNom) const override;
    void vGetNomPourErreur(CXYString<wchar_t>& sNom) const override;
    bool vbAccessible() const override { return true; }

    // Every field back to its initial value.
    void RAZ();

    CTString m_sAdresseDemandee;
    CTString m_sUtilisateur;
    // Held for the request in progress only; never written.
    CTString m_sMotPasse;
    int32_t m_bConnecte = 0;
    int32_t m_bSuperviseur = 0;
    int32_t m_nDernierResultat = 0;
    int32_t m_nLangue = 0;
    int32_t m_bSansMotPasse = 0;
    int32_t m_bBaseInitialisee = 0;
    // Copies of the store's connection description.
    int32_t m_bConnexion = 0;
    CTString m_sConnexion;
    CTString m_sUtilisateurCnx;
    CTString m_sMotPasseCnx;
    CTString m_sServeur;
    CTString m_sBase;
    CTString m_sFournisseur;
    int32_t m_nAcces = 0;
    CTString m_sInfosEtendues;
    uint32_t m_nOptionsCnx = 0;
    int32_t m_nOptionsCnxSupp = 0;

private:
    ~CSessionQSxGPU() override = default;
    // Reads the record from the buffer; throws on short or garbled data.
    void _xLit(CKVBuffer& cl);
};
