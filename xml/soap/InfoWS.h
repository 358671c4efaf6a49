// The WS-Security and WS-Addressing settings that a call carries: the client
// copies its wsSecurity and wsAddressing objects into the call's record, and
// the request writer makes the header blocks from this copy.
#pragma once
#include <cstdint>
#include <string>

class CInfoWSSecurity {
public:
    enum eTypeMotDePasse : int32_t { eMDP_TEXTE = 0, eMDP_DIGEST = 1 };
    virtual ~CInfoWSSecurity() = default;
    std::wstring m_sUtilisateur;
    std::wstring m_sMotDePasse;
    int32_t m_nTypeMotDePasse = eMDP_TEXTE;
    // Lifetime of the timestamp in seconds; 0: no timestamp.
    uint32_t m_nDureeDeVie = 0;

    // Nothing is written without a user name and a lifetime.
    bool bActif() const { return m_nDureeDeVie != 0 || !m_sUtilisateur.empty(); }
};

class CInfoWSAddressing {
public:
    // Bits 0 and 1 of the option: follow the binding, always on, always off
    // (2 or 3). Bit 2: the call's address as destination when none is set.
    static constexpr int32_t kMODE_MASQUE = 3;
    static constexpr int32_t kMODE_BINDING = 0;
    static constexpr int32_t kMODE_ACTIF = 1;
    static constexpr int32_t kOPTION_ADRESSE_APPEL = 4;
    virtual ~CInfoWSAddressing() = default;
    int32_t m_nOption = kMODE_BINDING;
    std::wstring m_sReplyTo;
    std::wstring m_sFaultTo;
    std::wstring m_sTo;

    // Whether a request carries the blocks, for a binding whose own
    // WS-Addressing flag is given.
    bool bActif(bool bBinding) const {
        const int32_t n = m_nOption & kMODE_MASQUE;
        return n == kMODE_ACTIF || (n == kMODE_BINDING && bBinding);
    }
};
