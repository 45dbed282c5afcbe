// The shared test harness grows here.
