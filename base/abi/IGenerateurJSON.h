// The direct JSON writer as other modules drive it (the XML module hands it
// out as its proxy 564 and through the JSON content service). The interface
// has no destructor: its first slot answers the interface version, 4; the
// writer is given back with vRelease. The slot order is fixed.
#pragma once
#include <cstdint>

class CAny;
class CXError;
template <typename T>
class CXYString;

class IGenerateurJSON {
public:
    virtual int vnGetVersionIGenerateurJSON() = 0;                      // slot 0
    virtual void vAddRef() = 0;                                         // slot 1
    virtual void vRelease() = 0;                                        // slot 2
    // Writes a language value; false when its type cannot be written.
    virtual bool vbGenereValeur(const CAny* pclValeur) = 0;             // slot 3
    // Opens an object; the result goes back to vPostGenereObjet.
    virtual uint32_t vPreGenereObjet() = 0;                             // slot 4
    virtual void vGenereMembre(const CXYString<wchar_t>& sNom) = 0;     // slot 5
    virtual void vGenereMembre(const wchar_t* pszNom) = 0;              // slot 6
    virtual void vPostGenereObjet(uint32_t nPremier) = 0;               // slot 7
    virtual uint32_t vPreGenereTableau() = 0;                           // slot 8
    virtual void vGenereElement() = 0;                                  // slot 9
    virtual void vPostGenereTableau(uint32_t nPremier) = 0;             // slot 10
    // The text written so far (sharing the writer's buffer).
    virtual CXYString<char> vcszGetJSON() = 0;                          // slot 11
    virtual CXError* vpclGetErreur() = 0;                               // slot 12
    virtual bool vbGenereValeurChaine(const wchar_t* pszTexte) = 0;     // slot 13
    virtual bool vbGenereValeurEntier(int n) = 0;                       // slot 14
    virtual bool vbGenereValeurEntier(unsigned int n) = 0;              // slot 15
    virtual bool vbGenereValeurEntier(long n) = 0;                      // slot 16
    virtual bool vbGenereValeurEntier(unsigned long n) = 0;             // slot 17
    virtual void vActiveMiseEnForme() = 0;                              // slot 18
    virtual void vActiveMinification() = 0;                             // slot 19

protected:
    ~IGenerateurJSON() = default;
};

namespace GenerateurJSONSlot {
enum : int {
    vnGetVersionIGenerateurJSON = 0,
    vAddRef = 1,
    vRelease = 2,
    vbGenereValeur = 3,
    vPreGenereObjet = 4,
    vGenereMembreXY = 5,
    vGenereMembre = 6,
    vPostGenereObjet = 7,
    vPreGenereTableau = 8,
    vGenereElement = 9,
    vPostGenereTableau = 10,
    vcszGetJSON = 11,
    vpclGetErreur = 12,
    vbGenereValeurChaine = 13,
    vbGenereValeurEntierInt = 14,
    vbGenereValeurEntierUInt = 15,
    vbGenereValeurEntierLong = 16,
    vbGenereValeurEntierULong = 17,
    vActiveMiseEnForme = 18,
    vActiveMinification = 19,
};
}  // namespace GenerateurJSONSlot
