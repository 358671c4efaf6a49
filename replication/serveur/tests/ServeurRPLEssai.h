// A loopback replication server built from the protocol for the tests of
// the server's client and of the synchronisation engine: the test's clock,
// the authentication block with its SHA-512 proof, the ten functions
// answered from prepared files, and knobs for the error signals.
#pragma once
#include <functional>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "base/codecs/SHA.h"
#include "base/codecs/TransferEncoding.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace rplessai {

// ---- The test's clock: milliseconds since 0001-01-01, local time ----
constexpr int64_t kJOURS_1970 = 719162;
inline std::atomic<int64_t> g_llHorloge{0};
inline int64_t llHorlogeEssai() { return g_llHorloge.load(); }
// 2027-01-01 10:20:30.456 on the test's clock.
constexpr int64_t kMS_DEPART = (kJOURS_1970 + 20819) * 86400000LL + ((10 * 60 + 20) * 60 + 30) * 1000LL + 456;

// Date-time fields and digits of a clock value, worked out through the C
// library (independent of the client's calendar).
inline void DateHeure(int64_t llMs, uint32_t& dwDate, uint32_t& dwHeure, std::string& sChiffres) {
    const int64_t llEpoque = llMs - kJOURS_1970 * 86400000LL;
    const std::time_t t = static_cast<std::time_t>(llEpoque / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    dwDate = uint32_t(tm.tm_year + 1900) << 16 | uint32_t(tm.tm_mon + 1) << 8 | uint32_t(tm.tm_mday);
    dwHeure = uint32_t((tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) * 1000 + llEpoque % 1000);
    char sz[32];
    std::snprintf(sz, sizeof sz, "%04d%02d%02d%02d%02d%02d%03d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, int(llEpoque % 1000));
    sChiffres = sz;
}

inline void Ajoute32(std::string& s, uint32_t n) {
    for (int i = 0; i < 4; ++i) s += char((n >> (8 * i)) & 0xFF);
}
inline uint32_t Lit32(const std::string& s, size_t i) {
    uint32_t n = 0;
    for (int k = 3; k >= 0; --k) n = n << 8 | static_cast<unsigned char>(s[i + k]);
    return n;
}
inline std::string EnteteErreur(uint32_t nCode, const std::string& sMessage) {
    std::string s;
    Ajoute32(s, nCode);
    return s + sMessage + '\0';
}
inline std::string Texte(const std::string& s, size_t& i) {
    const size_t n = s.find('\0', i);
    std::string t = s.substr(i, n - i);
    i = n + 1;
    return t;
}

// ---- The loopback replication server ----
struct CServeurRPL {
    kvtest::CServeurHTTPTest http;
    std::mutex m;
    // Account and clock.
    std::string sUtilisateur = "abonne", sMotDePasse = "Secret";
    int64_t llDecalage = 0;  // server clock minus the test's clock
    std::string sVersion = "V\t10\tsrv\t10";
    // Knobs: the status, a "TalmekError" line, "STXErreur" at that position
    // (-1 none), an answer cut after n bytes, a raw answer for the next
    // function with content, 404 for uploads above a size.
    int nStatut = 200;
    std::string sTalmek;
    int nPosSTX = -1;
    size_t nCoupe = 0;
    bool bBrut = false;
    std::string sBrut;
    // Prepared files and answers.
    std::string sRPL = "[MAIN]\r\nIDABONNE=5\r\n", sRPA = "journal du maitre", sKIR = std::string("KIR\0\1", 5);
    uint64_t nAbonne = 0x100000005ULL;
    uint32_t nEtat = 2;
    // The file name GET_RPA2 gives its journal (none when empty).
    std::string sNomRPA;
    // States of the master's journal answered in turn before nEtat.
    std::deque<uint32_t> tabEtats;
    uint32_t nCodeSuppression = 0;
    // What it was asked.
    std::vector<std::string> tabFonctions, tabPreuves, tabEntetesHote;
    std::string sNomAbonnement, sHoteAbonnement;
    std::vector<std::pair<std::string, std::string>> tabFiltres;
    std::vector<uint32_t> tabNumeros;
    std::string sParametresUpload, sFichierUpload;
    // ---- A master behind the server ----
    // When set, the subscription, the master's journal and the played
    // subscriber's journal go to the master's engine (the name is the
    // subscription's); a false answer is the server's error 8. The hooks
    // fill sRPL, sRPA and sNomRPA themselves.
    std::function<bool(const std::string& sAbonne)> fnAbonne;
    std::function<bool(const std::string& sAbonne)> fnCreeRPA;
    std::function<bool(const std::string& sAbonne, const std::string& sJournal)> fnJoueRPA;
    // Several subscribers, as a replication server keeps them: each
    // subscription gets the next number (from 1), which is also its name at
    // the master; the hooks of the other functions get the name of the
    // number the request sends.
    bool bAbonnesNumerotes = false;
    uint32_t nProchainAbonne = 1;

    CServeurRPL() {
        http.AjouteRouteCalculee("/SRVRPL_WEB/FR/srvrpl.rqsp",
                                 [this](const kvtest::CRequeteHTTPTest& q) { return Reponse(q); });
    }
    std::wstring sAdresse() const { return http.sAdresseW("/"); }

    // The authentication block at the start of s: user, timestamp within a
    // minute of the server's clock, proof of the password; the position
    // after it, npos when refused.
    size_t Authentifie(const std::string& s) {
        size_t i = 0;
        if (s.find('\0') == std::string::npos) return std::string::npos;
        const std::string sUser = Texte(s, i);
        if (s.size() < i + 72) return std::string::npos;
        const uint32_t dwDate = Lit32(s, i), dwHeure = Lit32(s, i + 4);
        const std::string sPreuve = s.substr(i + 8, 64);
        tabPreuves.push_back(sPreuve);
        // The timestamp back to the clock's milliseconds through the C
        // library; within a minute of the server's clock.
        std::tm tm{};
        tm.tm_year = int(dwDate >> 16) - 1900;
        tm.tm_mon = int((dwDate >> 8) & 0xFF) - 1;
        tm.tm_mday = int(dwDate & 0xFF);
        const int64_t llMs = (int64_t(timegm(&tm)) + kJOURS_1970 * 86400LL) * 1000 + dwHeure;
        const int64_t llEcart = llMs - (g_llHorloge + llDecalage);
        const bool bTrouve = llEcart > -60000 && llEcart < 60000;
        uint32_t d = 0, h = 0;
        std::string sChiffres;
        DateHeure(llMs, d, h, sChiffres);
        if (!bTrouve || sUser != sUtilisateur) return std::string::npos;
        std::string sLower = sMotDePasse;
        for (char& c : sLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string sUTF16;
        for (char c : sLower + sChiffres) {
            sUTF16 += c;
            sUTF16 += '\0';
        }
        uint8_t aby[64];
        CSHA sha(eSHA_512);
        sha.AddData(sUTF16.data(), static_cast<uint32_t>(sUTF16.size()));
        sha.FinalDigest(aby);
        if (std::memcmp(aby, sPreuve.data(), 64) != 0) return std::string::npos;
        return i + 72;
    }

    kvtest::CReponseHTTPTest Reponse(const kvtest::CRequeteHTTPTest& q) {
        std::lock_guard<std::mutex> lock(m);
        kvtest::CReponseHTTPTest r;
        r.tabEntetes.push_back({"Content-Type", "application/octet-stream"});
        const std::string sFonction = q.sCible.substr(q.sCible.find("FONCTION=") + 9);
        tabFonctions.push_back(sFonction);
        tabEntetesHote.push_back(q.sEntete("x-srvrpl-hostname"));
        r.nStatut = nStatut;
        if (!sTalmek.empty()) r.tabEntetes.push_back({"TalmekError", sTalmek});
        r.nCoupeApres = nCoupe;
        if (sFonction == "VERSION") {
            r.sCorps = sVersion;
        } else if (sFonction == "DATEHEURE2") {
            uint32_t d = 0, h = 0;
            std::string s;
            DateHeure(g_llHorloge + llDecalage, d, h, s);
            Ajoute32(r.sCorps, d);
            Ajoute32(r.sCorps, h);
        } else {
            r.sCorps = ReponseFonction(sFonction, q);
            if (sFonction == "GET_RPA2" && !sNomRPA.empty())
                r.tabEntetes.push_back({"Content-Disposition", "Attachment; filename=" + sNomRPA});
        }
        if (nPosSTX >= 0) r.sCorps.insert(std::min(size_t(nPosSTX), r.sCorps.size()), "STXErreur");
        return r;
    }

    std::string ReponseFonction(const std::string& sFonction, const kvtest::CRequeteHTTPTest& q) {
        std::string sContenu = q.sCorps;
        if (sFonction == "UPLOAD_RPA2") {
            LitFormulaire(q);
            std::vector<char> v(sParametresUpload.size() + 8);
            int n = 0;
            if (!TransferDecode(sParametresUpload.data(), int(sParametresUpload.size()), v.data(), &n))
                return EnteteErreur(9, "base64");
            sContenu.assign(v.data(), size_t(n));
        }
        const size_t i = Authentifie(sContenu);
        if (i == std::string::npos) return EnteteErreur(7, "refus d'authentification");
        if (bBrut) return sBrut;
        if (sFonction == "ABONNE2") {
            size_t k = i;
            sNomAbonnement = Texte(sContenu, k);
            if (bAbonnesNumerotes) {
                nAbonne = nProchainAbonne++;
                sNomAbonnement = std::to_string(nAbonne);
            }
            sHoteAbonnement = Texte(sContenu, k);
            const uint32_t n = Lit32(sContenu, k);
            k += 4;
            tabFiltres.clear();
            for (uint32_t f = 0; f < n; ++f) {
                std::string a = Texte(sContenu, k);
                tabFiltres.emplace_back(a, Texte(sContenu, k));
            }
            if (fnAbonne && !fnAbonne(sNomAbonnement)) return EnteteErreur(8, "abonnement refuse");
            std::string s = EnteteErreur(0, "");
            Ajoute32(s, uint32_t(nAbonne));
            Ajoute32(s, uint32_t(nAbonne >> 32));
            return s;
        }
        tabNumeros.push_back(Lit32(sContenu, i));
        if (bAbonnesNumerotes) sNomAbonnement = std::to_string(tabNumeros.back());
        if (sFonction == "CREATE_RPA2" && fnCreeRPA && !fnCreeRPA(sNomAbonnement))
            return EnteteErreur(8, "journal du maitre refuse");
        if (sFonction == "UPLOAD_RPA2" && fnJoueRPA && !fnJoueRPA(sNomAbonnement, sFichierUpload))
            return EnteteErreur(8, "journal de l'abonne refuse");
        if (sFonction == "CREATE_RPA2" || sFonction == "UPLOAD_RPA2") return EnteteErreur(0, "");
        if (sFonction == "DELETE_SUB") return EnteteErreur(nCodeSuppression, nCodeSuppression ? "inconnu" : "");
        if (sFonction == "CHECK_RPA2") {
            std::string s = EnteteErreur(0, "");
            uint32_t n = nEtat;
            if (!tabEtats.empty()) {
                n = tabEtats.front();
                tabEtats.pop_front();
            }
            Ajoute32(s, n);
            return s;
        }
        if (sFonction == "GET_KIR") {
            std::string s = EnteteErreur(0, "");
            Ajoute32(s, uint32_t(sKIR.size()));
            return s + sKIR;
        }
        if (sFonction == "GET_RPL2") return sRPL;
        if (sFonction == "GET_RPA2") {
            // A master's journal is handed out once: the next round asks
            // for a new one.
            if (fnCreeRPA) nEtat = 0;
            return sRPA;
        }
        return EnteteErreur(99, "fonction inconnue");
    }

    // The two parts of the upload form.
    void LitFormulaire(const kvtest::CRequeteHTTPTest& q) {
        for (const kvtest::CPartieHTTPTest& t : q.tabParties) {
            if (t.sNom == "parametres") sParametresUpload = t.sContenu;
            if (t.sNom == "fichier") sFichierUpload = t.sContenu;
        }
    }
};

}  // namespace rplessai
