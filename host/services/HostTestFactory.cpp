/*
 * Answers the automated-test calls from a scripted queue and keeps a text line of the calls it
 * receives. Tests push replies at the back; bRepondMessageBox takes one from the front for each
 * box, and the other notices go straight to _Note. One mutex guards the queue, the lines, the
 * windows and the no-restore answer. It is not recursive, so _Note must be called before a method
 * takes it.
 */
#include "host/services/HostTestFactory.h"

#include "base/errors/XError.h"
#include "host/services/HostTexte.h"

namespace kvhost {

void CHostTestFactory::_Note(std::string s, void* pFenetre) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_notices.push_back(std::move(s));
    // A null window adds no entry, so the two lists do not run index to index.
    if (pFenetre) m_fenetres.push_back(pFenetre);
}

int CHostTestFactory::bRepondMessageBox(int nType, IVM* piVM, void* pFenProprietaire, int* pnReponse) {
    // Written before the reply is looked up, so a box that ends in a throw or without an answer
    // still has its line.
    _Note("messagebox " + std::to_string(nType) + (piVM ? " vm" : " null") + (pFenProprietaire ? " owner" : " null"));
    CReponse r;
    {
        // The reply is moved out of the queue under the lock, and the switch below throws or
        // returns with the lock dropped.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_reponses.empty()) {
            r = m_reponses.front();
            m_reponses.pop_front();
        }
    }
    switch (r.eGenre) {
        case CReponse::REPONSE:
            if (pnReponse) *pnReponse = r.n;
            return 1;
        case CReponse::ERREUR: {
            if (pnReponse) *pnReponse = r.n;
            CXErrorModule e;
            e.SetErrorLevel(ERRORLEVEL_FATALE);
            e.SetUserErrorCode(r.nCode);
            e.AddUserMessageNoFormat(r.sMessage.c_str());
            throw e;
        }
        case CReponse::AUCUNE:
            break;
    }
    return 0;
}

void CHostTestFactory::MessageBoxAffichee(int nType, int nReponse) {
    _Note("affichee " + std::to_string(nType) + " " + std::to_string(nReponse));
}

void CHostTestFactory::FenetreOuverte(void* pFenetre, int nModeOuverture) {
    _Note("ouverte " + std::to_string(nModeOuverture), pFenetre);
}

int CHostTestFactory::bSansRestauration() {
    _Note("sansrestauration");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bSansRestauration ? 1 : 0;
}

void CHostTestFactory::FenetreFermee(void* piFenetre) { _Note("fermee", piFenetre); }

void CHostTestFactory::OptionChoisie(int nIdOption, const wchar_t* pszNom) {
    _Note("option " + std::to_string(nIdOption) + " " + (pszNom ? sVersUTF8(pszNom) : std::string("null")));
}

void CHostTestFactory::FenetreUtilisee(const wchar_t* pszNom) {
    _Note("utilisee " + (pszNom ? sVersUTF8(pszNom) : std::string("null")));
}

void CHostTestFactory::AjouteReponse(int n) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reponses.push_back({CReponse::REPONSE, n, 0, {}});
}

void CHostTestFactory::AjouteErreur(uint32_t nCode, const std::wstring& sMessage, int n) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reponses.push_back({CReponse::ERREUR, n, nCode, sMessage});
}

void CHostTestFactory::AjouteSansReponse() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A default reply is AUCUNE and holds a place in the queue: answer, none, answer makes three
    // boxes return 1, 0, 1.
    m_reponses.push_back({});
}

void CHostTestFactory::SetSansRestauration(bool b) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSansRestauration = b;
}

std::vector<std::string> CHostTestFactory::Notices() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_notices;
}

std::vector<void*> CHostTestFactory::Fenetres() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fenetres;
}

void CHostTestFactory::Efface() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reponses.clear();
    m_notices.clear();
    m_fenetres.clear();
    // The activation answer given to SetActif is kept.
    m_bSansRestauration = false;
}

}  // namespace kvhost
