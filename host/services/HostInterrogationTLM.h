// The stand-in machine's telemetry query collection "InterrogationTLM": its
// three procedures, registered on a CHostVM (IVM slot 400) as test
// callbacks. "SetParamConnexion" (address, user, password, configuration)
// records the connection; the account's two texts are never written to a
// log (the call log and the machine's journal show "***"). The asynchronous
// "GetStatsUTilisation_Async" and "GetStatsBug_Async" (window, first date,
// last date, unit, answer object IAsyncKL pushed by slot 401) record their
// call and keep the answer object (one reference); the test answers it
// later, each answer from a std::thread of its own (success or failure with
// the scripted text), the reference given back after the answer. Without a
// pointer argument a call fails.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace kvhost {

class CHostVM;

class CHostInterrogationTLM {
public:
    static constexpr const wchar_t* kszCOLLECTION = L"InterrogationTLM";
    // What an asynchronous procedure answers.
    struct SReponse {
        bool bSucces = true;
        std::wstring sTexte;
    };

    // Registers the procedures on the machine (replacing any of the same
    // names). The procedures stay usable after this object is gone; they
    // then keep nothing and answer nothing.
    explicit CHostInterrogationTLM(CHostVM& vm);
    // Waits for the answering threads, then gives back the answer objects
    // still kept, unanswered.
    ~CHostInterrogationTLM();
    CHostInterrogationTLM(const CHostInterrogationTLM&) = delete;
    CHostInterrogationTLM& operator=(const CHostInterrogationTLM&) = delete;

    // The answers (success with an empty text until set).
    void SetReponseUtilisation(SReponse r);
    void SetReponseBug(SReponse r);
    // When set, each asynchronous call is answered at once from a new
    // thread, without waiting for Repond.
    void SetRepondAussitot(bool b);
    // Answers every answer object kept, each from a thread of its own,
    // usage first; with bAttend each thread is waited for before the next
    // starts (the answers arrive in that order), else they run side by side.
    // The number of answers started.
    int nRepond(bool bAttend = true);
    // Waits for the answering threads started so far.
    void Attend();

    // The calls in order: "SetParamConnexion(address, ***, ***, id)",
    // "GetStatsUTilisation_Async(window, first, last, unit)".
    std::vector<std::wstring> Appels() const;
    int nEnAttente() const;
    // Whether the last connection carried that account (compared here, so
    // that the texts never leave the stand-in).
    bool bCompte(const std::wstring& sUtilisateur, const std::wstring& sMotDePasse) const;

    struct SEtat;

private:
    std::shared_ptr<SEtat> m_pEtat;
};

}  // namespace kvhost
