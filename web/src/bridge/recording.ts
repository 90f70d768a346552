import { invoke } from "./commands";

export const getRecordingState = () => invoke("get_recording_state");
export const pauseRecording = () => invoke("pause_recording");
export const resumeRecording = () => invoke("resume_recording");
export const stopRecording = () => invoke("stop_recording");
