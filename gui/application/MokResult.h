// The module's ready-made telemetry connection parameters: results shown as
// each window opens, the analytics web service of the settings' host, the
// period from 1 October 2015 to today by month. The account (user,
// password) and the configuration identifier are settings too, read each
// time they are asked, never kept beyond the call's text, logged or shown;
// with a setting absent the text is empty (no account, no configuration:
// the parameters are then unusable, _bParamTlmOK).
#pragma once

#include "base/abi/IParamResultatTlm.h"
#include "base/strings/Tstring.h"

class CMokResult final : public IParamResultatTlm {
public:
    // The settings: environment variables, UTF-8 texts.
    static constexpr const char* kszREGLAGE_HOTE = "KV_TLM_HOTE";                  // default "localhost"
    static constexpr const char* kszREGLAGE_UTILISATEUR = "KV_TLM_UTILISATEUR";
    static constexpr const char* kszREGLAGE_MOT_DE_PASSE = "KV_TLM_MOT_DE_PASSE";
    static constexpr const char* kszREGLAGE_ID_CONFIGURATION = "KV_TLM_ID_CONFIGURATION";  // 32 hexadecimal digits
    static constexpr const wchar_t* kszHOTE_DEFAUT = L"localhost";
    static constexpr const wchar_t* kszCHEMIN_SERVICE = L"/KVANALYTICS_WEB/awws/KVAnalytics.rawws";

    CMokResult() = default;
    ~CMokResult();
    CMokResult(const CMokResult&) = delete;
    CMokResult& operator=(const CMokResult&) = delete;

    int vbAfficheTlmEnOuverture(const wchar_t*) override { return 1; }
    // "http://" + host + the service's path.
    const wchar_t* vpszGetUrlCompleteServeur() override;
    const wchar_t* vpszGetUser() override;
    const wchar_t* vpszGetPassword() override;
    const wchar_t* vpszGetIDConfiguration() override;
    void vGetPeriode(CDateTimeBase* pclPremier, CDateTimeBase* pclDernier, CTString* psUnite) override;
    int vnGetVersionI() override { return 2; }
    void vGetPeriode_OBSOLETE() override {}

private:
    CTString m_sUrl;
    CTString m_sUtilisateur;
    CTString m_sMotDePasse;
    CTString m_sIDConfiguration;
};
