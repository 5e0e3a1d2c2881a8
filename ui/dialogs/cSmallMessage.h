// A small notice with one bold line and no buttons, shown (without a modal run) while its creator
// works; only its creator's close removes it.
#pragma once

#include <QWidget>

class QLabel;

class cSmallMessage : public QWidget {
    Q_OBJECT

public:
    explicit cSmallMessage(const QString& message = QString(), QWidget* parent = nullptr);

    void SetMessage(const QString& message);

    QLabel* st_Message;
};
