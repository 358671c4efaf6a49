// Fuzzes the Facebook connection over the answers the Graph sends: an
// fbSession of the stand-in machine opens in the web-server runtime against
// a Graph stand-in on the loopback server (the dialog's redirect with a
// code, then the input's answers), reads the user's e-mail, name and other
// fields, and, with a page identifier, the page's token from the accounts
// answer; a connection held aside exchanges its token for a long-lived one;
// and a saved connection's text is read back and written again. Every answer
// may be refused with the module's error, none may crash or leak; a saved
// form that is read writes a text that reads back into the same text.
//
// Input: a flags byte (bit 0 the session asks for page "42", bit 1 the token
// address answers 400, bit 2 the "me" address answers 401), then four parts
// separated by zero bytes: the token address's body, the "me" address's
// body, the "me/accounts" body, and a saved connection's text (UTF-8).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/errors/XError.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/facebook/FaceBookConnexion.h"
#include "connectors/facebook/FacebookSession.h"
#include "connectors/oauth/PersistanceConnexion.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/connectors/FuzzServeurGGL.h"
#include "host/services/HostBoutique.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

// The Graph's dialog, made once.
kvfuzzggl::CEnvironnementGGL& Environnement() {
    static kvfuzzggl::CEnvironnementGGL& s_e = [] () -> kvfuzzggl::CEnvironnementGGL& {
        kvfuzzggl::CEnvironnementGGL& e = kvfuzzggl::EnvironnementGGL();
        e.services.AjouteDialogue("/dialog/oauth", "C");
        return e;
    }();
    return s_e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    kvfuzzggl::CEnvironnementGGL& e = Environnement();
    if (nTaille < 1 || nTaille > 8192) return 0;
    const uint8_t byFlags = pData[0];
    const std::vector<std::string> t = kvfuzzggl::Parties(pData + 1, nTaille - 1, 4);
    e.services.Vide();
    e.services.Repond("/oauth/access_token", {kvfuzzggl::ReponseJSON(t[0], (byFlags & 2) ? 400 : 200)});
    e.services.Repond("/me", {kvfuzzggl::ReponseJSON(t[1], (byFlags & 4) ? 401 : 200)});
    e.services.Repond("/me/accounts", {kvfuzzggl::ReponseJSON(t[2])});
    CCtxInfo ctx;
    ctx.m_piVM = &e.vm;

    // The session: opened, the user's fields read, closed.
    {
        _CXErrorModule60 clErreur;
        CFacebookSession* pcl = CFacebookSession::s_pclCreeObjet(&e.vm, &clErreur);
        Verifie(pcl != nullptr);
        pcl->vbSetID(&e.vm, L"app1", L"s3cr&t", &clErreur);
        if (byFlags & 1) pcl->SetPageID(L"42");
        if (pcl->vbOuvreSession(&e.vm, &clErreur, nullptr)) {
            CXYString<wchar_t> s;
            pcl->vbGetEmail(s, &e.vm, &clErreur);
            pcl->vbGetNom(s, &e.vm, &clErreur);
            (void)pcl->FBRecupereInformationUtilisateur(&ctx, &clErreur, CXYString<wchar_t>(L"email,name"));
            pcl->vFermeSession(&e.vm, &clErreur);
        } else {
            // A refused opening says why.
            Verifie(clErreur.bEstErreur());
        }
        pcl->vRelease();
    }
    // A connection's long-lived exchange.
    {
        CFaceBookConnexionGenerique cl;
        cl.SetClientID(L"app");
        cl.SetClientSecret(L"sec");
        cl.SetAccessToken(CXYString<wchar_t>(L"U1"));
        _CXErrorModule60 clErreur;
        cl._bGetLongTermToken(&clErreur);
    }
    // A saved connection's text read back.
    {
        CFaceBookConnexionGenerique cl;
        const CXYString<wchar_t> sTexte = UTF8_To_CWString(t[3].c_str());
        if (cl.vbDeserialise(CTString(sTexte.pszGet() ? sTexte.pszGet() : L""))) {
            CTString s1, s2;
            Verifie(cl.vbSerialise(s1));
            CFaceBookConnexionGenerique cl2;
            Verifie(cl2.vbDeserialise(s1));
            Verifie(cl2.vbSerialise(s2));
            Verifie(std::wstring(s1.pszGet() ? s1.pszGet() : L"") == (s2.pszGet() ? s2.pszGet() : L""));
        }
    }
    CPersistanceConnexion::Cleanup();
    kvfuzzggl::FinEntree(e);
    return 0;
}
