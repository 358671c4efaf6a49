// The JSON document interfaces that cross module boundaries: the XML module
// owns the trees; other modules hold these views and walk the trees with
// visitors of their own. No interface has a destructor: slot 0 answers the
// interface version, and nodes go with their last vRelease.
//
// Counting: every operation that returns an interface pointer to a node adds
// one count that the caller owns and gives back with vRelease;
// vpclGetValeur and vpszGetNomMembre lend pointers that stay valid while the
// node and its content are unchanged.
#pragma once
#include <cstdint>

class CAny;
class CNomStandard;
class CXError;
template <typename T>
class CXYString;

class IObjetJSON;
class ITableauJSON;
class IVisiteurJSON;

// Kinds of an element (veGetType).
enum EJSONType : int32_t {
    JSONTYPE_VALEUR = 0,
    JSONTYPE_OBJET = 1,
    JSONTYPE_TABLEAU = 2,
};

// Walk codes answered by the visitors and by the walks.
enum EJSONParcours : int32_t {
    JSONPARCOURS_ABANDON = 0,   // abandon the walk (failure)
    JSONPARCOURS_SUIVANT = 1,   // done with this node: on to its next sibling
    JSONPARCOURS_ENTRE = 2,     // enter this node
    JSONPARCOURS_STOP = 3,      // stop the walk
};

// One JSON value (version 1).
class IElementJSON {
public:
    virtual int vnGetVersionIElementJSON() = 0;                   // slot 0
    virtual void vAddRef() = 0;                                    // slot 1
    virtual void vRelease() = 0;                                   // slot 2
    virtual int veGetType() = 0;                                   // slot 3
    virtual const CAny* vpclGetValeur() = 0;                       // slot 4
    virtual void vConstruitValeur(const CAny& clValeur) = 0;       // slot 5
    virtual IObjetJSON* vpiGetObjet() = 0;                         // slot 6
    virtual IObjetJSON* vpiConstruitObjet() = 0;                   // slot 7
    virtual ITableauJSON* vpiGetTableau() = 0;                     // slot 8
    virtual ITableauJSON* vpiConstruitTableau() = 0;               // slot 9
    virtual int veParcourt(IVisiteurJSON& clVisiteur) = 0;         // slot 10
    virtual bool vbGetJSON(CXYString<char>& sTexte, CXError* pclErreur) = 0;  // slot 11
    virtual bool vbNull() = 0;                                     // slot 12

protected:
    ~IElementJSON() = default;
};

// One JSON object (version 1); members in insertion order, names may repeat.
class IObjetJSON {
public:
    virtual int vnGetVersionIObjetJSON() = 0;                                  // slot 0
    virtual void vAddRef() = 0;                                                 // slot 1
    virtual void vRelease() = 0;                                                // slot 2
    virtual int vnGetNbMembre() = 0;                                            // slot 3
    virtual const wchar_t* vpszGetNomMembre(int nIndice) = 0;                  // slot 4
    virtual IElementJSON* vpiGetValeurMembre(int nIndice) = 0;                 // slot 5
    virtual IElementJSON* vpiGetValeurMembre(const CNomStandard& clNom) = 0;   // slot 6
    virtual IElementJSON* vpiAjouteMembre(const wchar_t* pszNom) = 0;          // slot 7
    virtual int veParcourtMembre(IVisiteurJSON& clVisiteur) = 0;               // slot 8

protected:
    ~IObjetJSON() = default;
};

// One JSON array (version 1).
class ITableauJSON {
public:
    virtual int vnGetVersionITableauJSON() = 0;                     // slot 0
    virtual void vAddRef() = 0;                                      // slot 1
    virtual void vRelease() = 0;                                     // slot 2
    virtual int vnGetNbElement() = 0;                                // slot 3
    virtual IElementJSON* vpiGetValeurElement(int nIndice) = 0;      // slot 4
    virtual IElementJSON* vpiAjouteElement() = 0;                    // slot 5
    virtual int veParcourtElement(IVisiteurJSON& clVisiteur) = 0;    // slot 6

protected:
    ~ITableauJSON() = default;
};

// A walk over a tree, implemented by the callers (version 1). Each visit
// answers a walk code (EJSONParcours).
class IVisiteurJSON {
public:
    virtual int vnGetVersionIVisiteurJSON() = 0;                                         // slot 0
    virtual int veVisiteValeur(CAny& clValeur) = 0;                                      // slot 1
    virtual int veVisiteObjet(IObjetJSON& clObjet) = 0;                                  // slot 2
    virtual int veVisiteMembre(const CNomStandard& clNom, IElementJSON& clValeur) = 0;   // slot 3
    virtual int veVisiteTableau(ITableauJSON& clTableau) = 0;                            // slot 4
    virtual int veVisiteElement(IElementJSON& clElement) = 0;                            // slot 5

protected:
    ~IVisiteurJSON() = default;
};
