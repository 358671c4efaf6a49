// The base of the Google language objects that the module fills from the
// JSON answers of Google's REST services and writes back (calendars,
// events, people, places, documents): a dynamic object with its own
// reference count, a synchronisation state that the commit reads, the
// dotted-name JSON visitor, and the commit hook.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/objects/AddRefRelease.h"
#include "base/objects/ObjetComposante.h"
#include "connectors/google/VisiteurJSONSetPropriete.h"

class CCtxInfo;
class CGoogleConnexion;
class CHTTPResponse;
class CXError;

class CCMosaGglBase : public CObjetComposanteBase, public CAddRefRelease, public CVisiteurJSONSetPropriete {
public:
    // The synchronisation states, with what a commit of the object does.
    enum EEtatSynchro : int32_t {
        eSYNCHRO_A_JOUR = 0,         // in step with the service: nothing
        eSYNCHRO_MODIFIE = 1,        // read, then changed: PATCH
        eSYNCHRO_A_CREER = 2,        // to be created: POST
        eSYNCHRO_SUPPRIME = 3,       // deleted through a collection: DELETE
        eSYNCHRO_NOUVEAU_PLACE = 4,  // new, never changed, placed in a collection: nothing
        eSYNCHRO_NOUVEAU = 5,        // new, never changed: nothing
    };

    int veGetFamille() override { return 5; }
    IObjetComposante* vpiGetIObjetComposante() override {
        vAddRef();
        return pGetIObjetComposante();
    }
    // The IObjetBase facet, with one more reference.
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    int vAddRef() override { return AddRef(); }
    // Destroys the object when the count reaches 0.
    int vRelease() override { return Release(); }
    // Writes the object to the service according to its state; the base
    // writes nothing and answers 0.
    virtual int veCommitGLL(CGoogleConnexion& clConnexion, CCtxInfo* pclCtx, CXError* pclErreur);
    // Empties the object (the language's reset); never changes the state.
    virtual void _vRAZ() = 0;

    int eGetEtatSynchro() const { return m_eEtat; }
    void SetEtatSynchro(int e) { m_eEtat = e; }
    // A change by the application: 0 becomes 1, 4 and 5 become 2.
    void MarqueModifie();
    // Added or inserted into a collection: 5 becomes 4, any other 2.
    void MarquePlace();
    // Removed from a collection.
    void MarqueSupprime() { m_eEtat = eSYNCHRO_SUPPRIME; }

    // An unsuccessful HTTP answer as the module's error.
    void _FormateErreurHTTP(CHTTPResponse& clReponse, CXError* pclErreur);

    // Every value received from an answer puts the object in step with the
    // service before the derived class looks at its name.
    int veVisiteValeur(CAny& clValeur) override;

protected:
    CCMosaGglBase() = default;
    // The copy shares nothing: a new object with its own count and state.
    CCMosaGglBase(const CCMosaGglBase& cl) : CObjetComposanteBase(cl), CAddRefRelease(), m_eEtat(cl.m_eEtat) {}
    ~CCMosaGglBase() override = default;

private:
    int32_t m_eEtat = eSYNCHRO_NOUVEAU;
};
