// A stand-in for the application's automated-test player (`ITestFactory`,
// base/abi/ITestFactory.h): message boxes are answered from a queue the
// test fills (an answer, an error thrown as CXError, or "no answer": the box
// shows), and every call is recorded as a line, in order:
//   "messagebox <type> <vm|null> <owner|null>", "ouverte <mode>",
//   "sansrestauration", "fermee", "option <id> <name>", "utilisee <name>",
//   "affichee <type> <answer>" (a box it did not answer was shown).
// The window pointers of the notices are kept apart (Fenetres()).
#pragma once
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "base/abi/ITestFactory.h"

namespace kvhost {

class CHostTestFactory final : public ITestFactory {
public:
    int bRepondMessageBox(int nType, IVM* piVM, void* pFenProprietaire, int* pnReponse) override;
    void FenetreOuverte(void* pFenetre, int nModeOuverture) override;
    int bSansRestauration() override;
    void FenetreFermee(void* piFenetre) override;
    void OptionChoisie(int nIdOption, const wchar_t* pszNom) override;
    void FenetreUtilisee(const wchar_t* pszNom) override;
    int bEstActif() override { return m_bActif ? 1 : 0; }
    void MessageBoxAffichee(int nType, int nReponse) override;

    // ---- What tests set ----
    // The next box is answered with n.
    void AjouteReponse(int n);
    // The next box throws an error (level 3, user code, message); the answer
    // handed back with it is n.
    void AjouteErreur(uint32_t nCode, const std::wstring& sMessage, int n = 0);
    // The next box is not answered (it shows). An empty queue answers none too.
    void AjouteSansReponse();
    // The answer of the no-restore question (false by default).
    void SetSansRestauration(bool b);
    // The answer of the activation query (false by default).
    void SetActif(bool b) { m_bActif = b; }

    // ---- What tests read ----
    std::vector<std::string> Notices() const;
    // The windows of the opening and closing notices, in order.
    std::vector<void*> Fenetres() const;
    void Efface();

private:
    struct CReponse {
        enum EGenre { REPONSE, ERREUR, AUCUNE } eGenre = AUCUNE;
        int n = 0;
        uint32_t nCode = 0;
        std::wstring sMessage;
    };
    void _Note(std::string s, void* pFenetre = nullptr);

    mutable std::mutex m_mutex;
    std::deque<CReponse> m_reponses;
    std::vector<std::string> m_notices;
    std::vector<void*> m_fenetres;
    bool m_bSansRestauration = false;
    bool m_bActif = false;
};

}  // namespace kvhost
