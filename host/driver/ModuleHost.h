// The driver of the stand-in host: loads a module exactly as the virtual
// machine does (dlopen, CheckVersion, bExternalInitLibrary, Execution 3985,
// value-service binding, InfoComposante, pQueryProxy(60)), calls its
// language functions through their stubs, and tears it down again. A module
// without InfoComposante (the SQL engine: services by proxy number only)
// loads too: it has no descriptor and no module object, and is asked for
// its services with pQueryProxy.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/KLLDescriptor.h"
#include "host/services/HostComposantes.h"
#include "host/services/HostServices.h"
#include "host/services/HostTexte.h"

class IKLLibrary;

namespace kvhost {

struct CSyntaxeInfo {
    uint32_t nMot = 0;                 // syntax word
    std::vector<uint32_t> signature;   // result type, then one code per parameter
    int nNbParam() const { return static_cast<int>(nMot & 0x7F); }
};

struct CFonctionInfo {
    uint32_t nElement = 0;
    int nIndice = 0;                   // row in the function table
    std::string sNom;
    std::vector<CSyntaxeInfo> syntaxes;
};

// The integer parameter types the driver passes: signature base codes 2 to 9
// (unsigned then signed, 1, 2, 4 and 8 bytes) and 0x0E (unsigned, 8 bytes).
// False for any other code.
bool bTypeEntier(uint32_t nType, int& nOctets, bool& bSigne);

// Reads the text of argument nPosition (1-based) for a parameter of
// signature type nType: an optional sign, then decimal digits or "0x" and
// hexadecimal digits, nothing else. False with a message naming the argument
// when the text is not such a number, when the value lies outside the type,
// or when nType is not an integer type; else n holds the value (its low
// bytes are the value at the type's width).
bool bLitEntier(const std::string& sTexte, uint32_t nType, int nPosition, int64_t& n, std::string& sErreur);

// Reads the text of argument nPosition (1-based) for a real parameter: an
// optional sign, decimal digits with an optional "." and an optional
// exponent, nothing else ("inf", "nan", hexadecimal, blanks and trailing
// text are refused), read the same whatever the process locale. False with
// a message naming the argument when the text is not such a number or lies
// beyond the range of a double.
bool bLitReel(const std::string& sTexte, int nPosition, double& d, std::string& sErreur);

// Handle of the virtual machine library, as handed to modules.
void* hGetVM();

class CModule {
public:
    // Loads and initialises a module; null with a message on failure.
    static std::unique_ptr<CModule> Charge(const std::string& sChemin, std::string& sErreur);
    ~CModule();  // Execution(4875), release of the module object, ExternalTermLibrary, dlclose

    CModule(const CModule&) = delete;
    CModule& operator=(const CModule&) = delete;

    void* hModule() const { return m_h; }
    const STKLComposante* Descripteur() const { return m_pstDescripteur; }
    int64_t nInfo(unsigned nType, int nIndex) const;
    IKLLibrary* Objet() const { return m_piObjet; }
    // The module's service of that proxy number (the caller owns it), null
    // when the module has none or no pQueryProxy export.
    void* pQueryProxy(int nProxy) const;
    int nExecution(int nCode, void* pInfo) const;
    template <typename F>
    F Symbole(const char* nom) const { return reinterpret_cast<F>(dlsymModule(nom)); }

    std::vector<CFonctionInfo> Fonctions() const;

    // Calls the language function by name with text arguments: picks the
    // first syntax with that many parameters (method and procedure-call
    // forms aside) and converts each text to the
    // parameter's type (integers with bLitEntier: a value outside the type is
    // refused, never cut). False with a message when the call cannot be made
    // or when the function raised an error (then also given in res).
    bool bAppelle(const std::string& sNom, const std::vector<std::string>& args, CHostResultat& res,
                  std::string& sErreur);

private:
    CModule() = default;
    void* dlsymModule(const char* nom) const;

    void* m_h = nullptr;
    const STKLComposante* m_pstDescripteur = nullptr;
    IKLLibrary* m_piObjet = nullptr;
    bool m_bInitLib = false;
    bool m_bExecution = false;
    uint32_t m_nProchainSlot = 1;
};

}  // namespace kvhost
