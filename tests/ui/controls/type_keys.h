#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>

// Types a text into a widget character by character; characters outside
// ASCII (Cyrillic) arrive as the key events a Russian layout gives.
inline void type_keys(QWidget* w, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, c.toLatin1());
            continue;
        }
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}
