// The libraries of a screen reader's visit, loaded at its first call.
#include "readerlibraries.h"

namespace readerlibraries {
namespace {

// `name` of the system library `library`, loading the library the first time. Only the
// system's folder is searched, so that no file beside the program is loaded in its place.
template <typename Function>
Function* function(const wchar_t* library, const char* name)
{
    HMODULE module = GetModuleHandleW(library);
    if (module == nullptr) {
        module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    if (module == nullptr) {
        return nullptr;
    }
    // Through the one function type a procedure's address may be converted from and to.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The libraries' procedures that the window calls, all found at the first call that needs one;
// null where a library or a procedure is missing. The window's one thread makes every call.
struct Procedures {
    decltype(CoInitializeEx)* initialise = nullptr;
    decltype(CoUninitialize)* uninitialise = nullptr;
    decltype(LresultFromObject)* handOver = nullptr;
    decltype(CreateStdAccessibleObject)* standardObject = nullptr;
    decltype(SysAllocString)* allocate = nullptr;
    decltype(VariantInit)* empty = nullptr;
};
Procedures found;
bool looked = false;

const Procedures& procedures()
{
    if (!looked) {
        looked = true;
        found.initialise = function<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        found.uninitialise = function<decltype(CoUninitialize)>(L"ole32.dll", "CoUninitialize");
        found.handOver = function<decltype(LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
        found.standardObject = function<decltype(CreateStdAccessibleObject)>(
            L"oleacc.dll", "CreateStdAccessibleObject");
        found.allocate = function<decltype(SysAllocString)>(L"oleaut32.dll", "SysAllocString");
        found.empty = function<decltype(VariantInit)>(L"oleaut32.dll", "VariantInit");
    }
    return found;
}

// Whether answer() joined the thread to an apartment that leave() is to leave.
bool joined = false;

} // namespace

LRESULT answer(IAccessible& object, WPARAM wParam)
{
    const Procedures& call = procedures();
    if (call.initialise == nullptr || call.handOver == nullptr) {
        return 0;
    }
    // Joined once: a thread already in an apartment (S_FALSE, or one of another kind) is left
    // as it is.
    if (!joined && call.initialise(nullptr, COINIT_APARTMENTTHREADED) == S_OK) {
        joined = true;
    }
    return call.handOver(__uuidof(IAccessible), wParam, &object);
}

void leave()
{
    if (joined && procedures().uninitialise != nullptr) {
        joined = false;
        procedures().uninitialise();
    }
}

IAccessible* standardObject(HWND window)
{
    const Procedures& call = procedures();
    void* standard = nullptr;
    if (call.standardObject == nullptr ||
        FAILED(call.standardObject(window, OBJID_CLIENT, __uuidof(IAccessible), &standard))) {
        return nullptr;
    }
    return static_cast<IAccessible*>(standard);
}

BSTR string(const wchar_t* text)
{
    const Procedures& call = procedures();
    return call.allocate != nullptr ? call.allocate(text) : nullptr;
}

void empty(VARIANT* variant)
{
    const Procedures& call = procedures();
    if (call.empty != nullptr) {
        call.empty(variant);
    } else {
        variant->vt = VT_EMPTY;
    }
}

} // namespace readerlibraries
