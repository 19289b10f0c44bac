#include "ui/vcl/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace tb::vcl {

namespace {

QPointer<QTranslator>& installed() {
    static QPointer<QTranslator> translator;
    return translator;
}

}  // namespace

bool install_qt_translations(bool russian) {
    if (!qApp) return false;
    if (QTranslator* old = installed()) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    if (!russian) return true;
    auto* translator = new QTranslator(qApp);
    // "qt_ru" names the base module's catalogue with those of the others.
    if (!translator->load(QStringLiteral("qt_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed() = translator;
    return true;
}

}  // namespace tb::vcl
