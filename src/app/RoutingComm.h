#pragma once

#include "SerialComm.h"

#include <memory>

// With --demo the port list offers "Demo controller" beside the real ports.
// This component opens the simulated controller for that name and a real
// port for any other; the rest of the program sees one serial component.
class RoutingComm : public SerialComm {
    Q_OBJECT
public:
    RoutingComm(std::unique_ptr<SerialComm> real, std::unique_ptr<SerialComm> demo, QObject *parent = nullptr);
    ~RoutingComm() override;

    void StartComm() override;
    void StopComm() override;
    bool WriteCommData(const QByteArray &bytes) override;
    bool isOpen() const override;

private:
    std::unique_ptr<SerialComm> m_real;
    std::unique_ptr<SerialComm> m_demo;
    SerialComm *m_active = nullptr;
};
