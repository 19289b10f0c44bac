#include "platform/secrets/secret_store.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>

namespace tb {

namespace {

const QString kService = QStringLiteral("Tallybrook");

int g_timeout_ms = 10000;
bool g_failed = false;   // the store did not answer once: not asked again

bool store_reachable() {
    if (g_failed || !QCoreApplication::instance()) return false;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus;
}

// The outcome of one job, filled by its finished signal.
struct outcome {
    bool done = false;
    QKeychain::Error error = QKeychain::NoError;
    QString text;
};

// Runs the job to its end or the time-out. A job still running afterwards
// stays with the application object, which frees it at the end; its late
// answer reaches nobody.
outcome run(QKeychain::Job* job, const std::function<void(QKeychain::Job*, outcome&)>& on_done = {}) {
    auto result = std::make_shared<outcome>();
    QEventLoop loop;
    job->setAutoDelete(false);
    job->setParent(QCoreApplication::instance());
    QObject::connect(job, &QKeychain::Job::finished, &loop, [result, on_done, &loop](QKeychain::Job* j) {
        result->done = true;
        result->error = j->error();
        if (on_done) on_done(j, *result);
        loop.quit();
    });
    QTimer::singleShot(g_timeout_ms, &loop, &QEventLoop::quit);
    job->start();
    if (!result->done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (result->done) {
        job->deleteLater();
    } else {
        // No answer in time: the service hangs, or there is none.
        QObject::disconnect(job, nullptr, &loop, nullptr);
        g_failed = true;
    }
    return *result;
}

bool store_failure(QKeychain::Error e) {
    return e == QKeychain::NoBackendAvailable || e == QKeychain::NotImplemented || e == QKeychain::OtherError ||
           e == QKeychain::AccessDenied || e == QKeychain::AccessDeniedByUser;
}

}  // namespace

void set_secret_timeout(int milliseconds) { g_timeout_ms = milliseconds; }
void reset_secret_store() { g_failed = false; }

secret_status secret_read(const std::string& key, std::string& value) {
    if (!store_reachable()) return secret_status::no_store;
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setInsecureFallback(false);
    job->setKey(QString::fromStdString(key));
    const outcome r = run(job, [](QKeychain::Job* j, outcome& o) {
        if (j->error() == QKeychain::NoError) o.text = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
    });
    if (!r.done) return secret_status::no_store;
    if (r.error == QKeychain::NoError) {
        value = r.text.toStdString();
        return secret_status::found;
    }
    if (r.error == QKeychain::EntryNotFound) return secret_status::missing;
    if (store_failure(r.error)) g_failed = true;
    return secret_status::no_store;
}

bool secret_write(const std::string& key, const std::string& value) {
    if (!store_reachable()) return false;
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setInsecureFallback(false);
    job->setKey(QString::fromStdString(key));
    job->setTextData(QString::fromStdString(value));
    const outcome r = run(job);
    if (r.done && store_failure(r.error)) g_failed = true;
    return r.done && r.error == QKeychain::NoError;
}

bool secret_delete(const std::string& key) {
    if (!store_reachable()) return false;
    auto* job = new QKeychain::DeletePasswordJob(kService);
    job->setInsecureFallback(false);
    job->setKey(QString::fromStdString(key));
    const outcome r = run(job);
    if (r.done && store_failure(r.error)) g_failed = true;
    return r.done && (r.error == QKeychain::NoError || r.error == QKeychain::EntryNotFound);
}

}  // namespace tb
