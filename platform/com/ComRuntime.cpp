/*
 * Creates component objects by class identifier. createInstance finds the library path in the
 * user's registry store, loads the library through a process-wide cache, resolves
 * DllGetClassObject and asks the returned factory for the object. Registration entry points are
 * called on a temporary load instead, and modulePath maps a code address back to its file.
 */
#include "platform/com/ComRuntime.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>

#include <dlfcn.h>

#include <memory>

namespace platform {

namespace Com {
namespace {
// Libraries stay loaded once an object was made from them, as the system's component
// runtime keeps them until it is shut down; unloading code with live Qt objects is unsafe.
QLibrary* loadedLibrary(const QString& path, QString* error)
{
    static QHash<QString, std::shared_ptr<QLibrary>> libraries;
    // Keyed by absolute path, so relative and absolute spellings of one file share a single load.
    const QString key = QFileInfo(path).absoluteFilePath();
    if (auto found = libraries.find(key); found != libraries.end())
        return found->get();
    auto lib = std::make_shared<QLibrary>(key);
    // The hint keeps the code mapped even if an unload is requested later.
    lib->setLoadHints(QLibrary::PreventUnloadHint);
    // A failed load is not cached, so the next request tries again.
    if (!lib->load()) {
        if (error)
            *error = lib->errorString();
        return nullptr;
    }
    libraries.insert(key, lib);
    return lib.get();
}
} // namespace

HResult createInstance(const Guid& clsid, IUnknown* outer, const Guid& iid, void** object)
{
    if (!object)
        return Pointer;
    *object = nullptr;
    // The built-in manager refuses any outer object.
    if (clsid == CategoriesManagerClass)
        return outer ? NoAggregation : getCategoriesManager(iid, object);

    const QString path = ClassRegistry().libraryPath(clsid);
    if (path.isEmpty())
        return ClassNotRegistered;
    // The loader's error text is dropped; the caller only sees LibraryNotFound.
    QLibrary* lib = loadedLibrary(path, nullptr);
    if (!lib)
        return LibraryNotFound;
    const auto getClassObject = reinterpret_cast<GetClassObjectFn>(lib->resolve("DllGetClassObject"));
    if (!getClassObject)
        return ErrorInLibrary;

    ComPtr<IClassFactory> factory;
    // put hands the factory's slot to the library; the ComPtr then owns that reference and
    // releases it when this function returns.
    const HResult hr = getClassObject(clsid, IClassFactory::Iid, factory.put());
    if (failed(hr))
        return hr;
    // A library that reports success but hands out no factory is treated as not providing the
    // class.
    if (!factory)
        return ClassNotAvailable;
    return factory->CreateInstance(outer, iid, object);
}

ServerResult callServerEntry(const QString& libraryPath, ServerCall call)
{
    ServerResult result;
    QLibrary lib(QFileInfo(libraryPath).absoluteFilePath());
    if (!lib.load()) {
        result.outcome = ServerResult::LoadFailed;
        result.message = lib.errorString();
        return result;
    }
    const char* entry = call == ServerCall::Register ? "DllRegisterServer" : "DllUnregisterServer";
    const auto fn = reinterpret_cast<RegisterServerFn>(lib.resolve(entry));
    if (!fn) {
        result.outcome = ServerResult::EntryMissing;
        result.message = QString::fromLatin1(entry) + QStringLiteral(" was not found in ") + libraryPath;
    } else {
        result.outcome = ServerResult::Done;
        result.status = fn();
        result.message = statusText(result.status);
    }
    // A library the process already uses stays loaded: QLibrary counts the loads.
    lib.unload();
    return result;
}

bool exportsRegisterServer(const QString& libraryPath)
{
    QLibrary lib(QFileInfo(libraryPath).absoluteFilePath());
    if (!lib.load())
        return false;
    const bool found = lib.resolve("DllRegisterServer") != nullptr;
    lib.unload();
    return found;
}

QString modulePath(const void* addressInModule)
{
    Dl_info info{};
    // dladdr returns 0 when no loaded object contains the address.
    if (dladdr(addressInModule, &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}
} // namespace Com

} // namespace platform
