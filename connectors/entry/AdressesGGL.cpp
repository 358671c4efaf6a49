#include "connectors/entry/AdressesGGL.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "base/strings/kldstr.h"
#include "base/system/ProfileString.h"

namespace {

struct STAdresse {
    const wchar_t* pszCle;
    const wchar_t* pszDefaut;
};

// One row per setting, in the order of EAdresseGGL. The two special OAuth
// providers are recognised by their domain (the module adds the scheme).
constexpr STAdresse kastAdresses[] = {
    {L"ComptesToken", L"https://accounts.google.com/o/oauth2/token"},
    {L"Agenda", L"https://www.googleapis.com"},
    {L"Contacts", L"https://www.google.com/m8/feeds/"},
    {L"Documents", L"https://www.googleapis.com"},  // the Drive API host
    {L"Envoi", L"https://www.googleapis.com"},      // the Drive upload host
    {L"ContenuUtilisateur", L"https://docs.googleusercontent.com/"},
    {L"Tableurs", L"https://spreadsheets.google.com/feeds/"},
    {L"Photos", L"https://picasaweb.google.com/data/feed/"},
    {L"CartesStatiques", L"https://maps.googleapis.com/maps/api/staticmap"},
    {L"OAuthPaiement", L"www.paypal.com"},
    {L"OAuthVehicule", L"auth.smartcar.com"},
    // The dialog base, to which the connection appends "dialog/oauth".
    {L"FacebookDialogue", L"https://www.facebook.com/"},
    {L"FacebookGraph", L"https://graph.facebook.com/"},
    {L"LoginSalesforce", L"https://login.salesforce.com"},
    {L"LoginSalesforceTest", L"https://test.salesforce.com"},
};
static_assert(sizeof(kastAdresses) / sizeof(kastAdresses[0]) == static_cast<size_t>(EAdresseGGL::NB));

constexpr const wchar_t* kpszSection = L"Adresses";
// Longest address read from the settings file, in characters.
constexpr unsigned kTAILLE_ADRESSE = 2048;

constexpr int kDELAI_DEFAUT_S = 30;
constexpr int kDELAI_MAX_S = 3600;

std::mutex gmtxAdresses;
bool gbLues = false;
std::wstring gasAdresses[static_cast<size_t>(EAdresseGGL::NB)];
int gnDelaiMs = kDELAI_DEFAUT_S * 1000;

void _Lit() {
    CXYString<wchar_t> sFichier;
    if (const char* psz = std::getenv("KVGGL_HOSTS"); psz && *psz) sFichier.nAffecteUTF8(psz, static_cast<int>(std::strlen(psz)));
    for (size_t i = 0; i < static_cast<size_t>(EAdresseGGL::NB); ++i) {
        gasAdresses[i] = kastAdresses[i].pszDefaut;
        if (sFichier.bEstVide()) continue;
        wchar_t szValeur[kTAILLE_ADRESSE];
        szValeur[0] = 0;
        GetPrivateProfileStringW(kpszSection, kastAdresses[i].pszCle, kastAdresses[i].pszDefaut, szValeur,
                                 kTAILLE_ADRESSE, sFichier.pszGet());
        if (szValeur[0]) gasAdresses[i] = szValeur;
    }
    int nDelai = sFichier.bEstVide() ? kDELAI_DEFAUT_S
                                     : GetPrivateProfileInt(L"Reseau", L"DelaiRequete", kDELAI_DEFAUT_S, sFichier.pszGet());
    if (nDelai < 1 || nDelai > kDELAI_MAX_S) nDelai = kDELAI_DEFAUT_S;
    gnDelaiMs = nDelai * 1000;
    gbLues = true;
}

bool bIndice(EAdresseGGL e) { return static_cast<int>(e) >= 0 && e < EAdresseGGL::NB; }

}  // namespace

const wchar_t* GGL_pszGetAdresse(EAdresseGGL e) {
    if (!bIndice(e)) return L"";
    std::lock_guard<std::mutex> verrou(gmtxAdresses);
    if (!gbLues) _Lit();
    return gasAdresses[static_cast<size_t>(e)].c_str();
}

const wchar_t* GGL_pszGetCleAdresse(EAdresseGGL e) { return bIndice(e) ? kastAdresses[static_cast<size_t>(e)].pszCle : L""; }

const wchar_t* GGL_pszGetAdresseDefaut(EAdresseGGL e) {
    return bIndice(e) ? kastAdresses[static_cast<size_t>(e)].pszDefaut : L"";
}

void GGL_RechargeAdresses() {
    std::lock_guard<std::mutex> verrou(gmtxAdresses);
    _Lit();
}

int GGL_nGetDelaiRequeteMs() {
    std::lock_guard<std::mutex> verrou(gmtxAdresses);
    if (!gbLues) _Lit();
    return gnDelaiMs;
}
